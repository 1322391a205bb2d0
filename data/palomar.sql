-- The main database of the loft, current layout. Column order matters for one column only:
-- paisp must be the sixteenth column of Palomas (index 15), the mark of this layout.
-- No NOT NULL and no defaults but config.salto: a row's unwritten fields are Null.
-- Text compares without regard to letter case, as the program's queries expect.

CREATE TABLE Palomas (
  panilla   TEXT COLLATE NOCASE,
  pais      TEXT COLLATE NOCASE,
  psnombre  TEXT COLLATE NOCASE,
  psexo     TEXT COLLATE NOCASE,
  pcolor    TEXT COLLATE NOCASE,
  pestirpe  TEXT COLLATE NOCASE,
  pestado   TEXT COLLATE NOCASE,
  ptipo     TEXT COLLATE NOCASE,
  pfechanac DATE,
  "paño"    TEXT COLLATE NOCASE,
  ppadre    TEXT COLLATE NOCASE,
  pmadre    TEXT COLLATE NOCASE,
  pobserv   TEXT COLLATE NOCASE,
  pbaja     TEXT COLLATE NOCASE,
  estirpep  TEXT COLLATE NOCASE,
  paisp     TEXT COLLATE NOCASE,
  paism     TEXT COLLATE NOCASE,
  estirpem  TEXT COLLATE NOCASE
);
CREATE INDEX Palomas_panilla ON Palomas (panilla);
CREATE INDEX Palomas_ppadre ON Palomas (ppadre);
CREATE INDEX Palomas_pmadre ON Palomas (pmadre);

CREATE TABLE coldeta (
  codigo       TEXT COLLATE NOCASE,
  anilla       TEXT COLLATE NOCASE,
  pais         TEXT COLLATE NOCASE,
  sexo         TEXT COLLATE NOCASE,
  socio        TEXT COLLATE NOCASE,
  comprobacion TEXT COLLATE NOCASE,
  dia          TEXT COLLATE NOCASE,
  tireal       REAL,
  velocidad    REAL,
  desig1       INTEGER,
  desig2       TEXT COLLATE NOCASE,
  desig3       TEXT COLLATE NOCASE,
  nota         TEXT COLLATE NOCASE,
  distancia    REAL,
  desviacion1  REAL,
  palenv       INTEGER,
  nreloj       INTEGER,
  clasifc      TEXT COLLATE NOCASE
);
CREATE INDEX coldeta_codigo ON coldeta (codigo, anilla);
CREATE INDEX coldeta_anilla ON coldeta (anilla);

CREATE TABLE concurso (
  codigo    TEXT COLLATE NOCASE,
  suelta    TEXT COLLATE NOCASE,
  provincia TEXT COLLATE NOCASE,
  modalidad TEXT COLLATE NOCASE,
  enceste   TEXT COLLATE NOCASE,
  fsuelta   DATE,
  hsuelta   TEXT COLLATE NOCASE,
  dias      INTEGER,
  amanecer  TEXT COLLATE NOCASE,
  atardecer TEXT COLLATE NOCASE,
  ordenada  REAL,
  abcisa    REAL,
  huso      TEXT COLLATE NOCASE,
  distancia REAL,
  palomar   INTEGER,
  club      INTEGER,
  feder     INTEGER,
  tcesta    TEXT COLLATE NOCASE,
  rmarcha   TEXT COLLATE NOCASE,
  tipo      TEXT COLLATE NOCASE,
  tiempo    TEXT COLLATE NOCASE
);
CREATE INDEX concurso_codigo ON concurso (codigo);
CREATE INDEX concurso_fsuelta ON concurso (fsuelta);

CREATE TABLE Psuelta (
  suelta    TEXT COLLATE NOCASE,
  provincia TEXT COLLATE NOCASE,
  coordx    REAL,
  coordy    REAL,
  huso      TEXT COLLATE NOCASE,
  eo        TEXT COLLATE NOCASE,
  distancia REAL,
  modalidad TEXT COLLATE NOCASE,
  nota      TEXT COLLATE NOCASE
);
CREATE INDEX Psuelta_suelta ON Psuelta (suelta);

CREATE TABLE Parejas (
  numero   TEXT COLLATE NOCASE,
  inicialp TEXT COLLATE NOCASE,
  anillap  TEXT COLLATE NOCASE,
  inicialm TEXT COLLATE NOCASE,
  anillam  TEXT COLLATE NOCASE,
  nota     TEXT COLLATE NOCASE
);

CREATE TABLE color (
  color TEXT COLLATE NOCASE
);

CREATE TABLE config (
  socio      TEXT COLLATE NOCASE,
  licencia   TEXT COLLATE NOCASE,
  dni        TEXT COLLATE NOCASE,
  licreg     TEXT COLLATE NOCASE,
  licnac1    TEXT COLLATE NOCASE,
  socio2     TEXT COLLATE NOCASE,
  licencia2  TEXT COLLATE NOCASE,
  dni2       TEXT COLLATE NOCASE,
  licreg2    TEXT COLLATE NOCASE,
  licnac2    TEXT COLLATE NOCASE,
  calle      TEXT COLLATE NOCASE,
  poblacion  TEXT COLLATE NOCASE,
  codpostal  TEXT COLLATE NOCASE,
  provincia  TEXT COLLATE NOCASE,
  telefono   TEXT COLLATE NOCASE,
  correo     TEXT COLLATE NOCASE,
  nclub      TEXT COLLATE NOCASE,
  cclub      TEXT COLLATE NOCASE,
  registro   TEXT COLLATE NOCASE,
  ordenada   REAL,
  abcisa     REAL,
  huso       TEXT COLLATE NOCASE,
  tipe       BOOLEAN,
  bencin     BOOLEAN,
  unicon     BOOLEAN,
  bricon     BOOLEAN,
  licreloj   TEXT COLLATE NOCASE,
  papel      TEXT COLLATE NOCASE,
  salto      TEXT COLLATE NOCASE DEFAULT '66',
  coma       BOOLEAN,
  copia      BOOLEAN,
  confclave  TEXT COLLATE NOCASE,
  confcocon  BOOLEAN
);

CREATE TABLE enceste (
  codigo TEXT COLLATE NOCASE,
  anilla TEXT COLLATE NOCASE
);

CREATE TABLE informe (
  anilla     TEXT COLLATE NOCASE,
  criada     INTEGER,
  viajada    INTEGER,
  disponible INTEGER,
  ciento     REAL,
  color      TEXT COLLATE NOCASE,
  raza       TEXT COLLATE NOCASE
);

CREATE TABLE pedigri (
  anilla   TEXT COLLATE NOCASE,
  km       TEXT COLLATE NOCASE,
  padre    TEXT COLLATE NOCASE,
  madre    TEXT COLLATE NOCASE,
  abuelop  TEXT COLLATE NOCASE,
  abuelom  TEXT COLLATE NOCASE,
  abuelap  TEXT COLLATE NOCASE,
  abuelam  TEXT COLLATE NOCASE,
  babuelo1 TEXT COLLATE NOCASE,
  babuelo2 TEXT COLLATE NOCASE,
  babuelo3 TEXT COLLATE NOCASE,
  babuelo4 TEXT COLLATE NOCASE,
  babuelo5 TEXT COLLATE NOCASE,
  babuelo6 TEXT COLLATE NOCASE,
  babuelo7 TEXT COLLATE NOCASE,
  babuelo8 TEXT COLLATE NOCASE,
  la1      TEXT COLLATE NOCASE,
  la2      TEXT COLLATE NOCASE,
  la3      TEXT COLLATE NOCASE,
  la4      TEXT COLLATE NOCASE,
  la5      TEXT COLLATE NOCASE,
  la11     TEXT COLLATE NOCASE,
  la12     TEXT COLLATE NOCASE,
  observ   TEXT COLLATE NOCASE
);
