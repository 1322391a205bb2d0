#pragma once
// A small window for the layer's tests: three boxes and two buttons in tab order, and a log
// (owned by the test, as the window deletes itself when it unloads) of the events it sees.

#include "platform/ui/form.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <functional>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class TestForm : public ui::Form {
public:
    explicit TestForm(QStringList& log, const QString& name = QStringLiteral("Prueba"),
                      QWidget* parent = nullptr)
        : ui::Form(name, parent), m_log(log)
    {
        auto* layout = new QVBoxLayout(this);
        for (QLineEdit** box : {&Text1, &Text2, &Text3}) {
            *box = new QLineEdit(this);
            layout->addWidget(*box);
        }
        Text1->setObjectName("Text1");
        Text2->setObjectName("Text2");
        Text3->setObjectName("Text3");
        Command1 = new QPushButton("&Aceptar", this);
        Command1->setObjectName("Command1");
        Command2 = new QPushButton("&Salir", this);
        Command2->setObjectName("Command2");
        layout->addWidget(Command1);
        layout->addWidget(Command2);
    }

    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QPushButton* Command1;
    QPushButton* Command2;

    // Hooks for the test; empty ones do nothing.
    std::function<bool()> query;
    std::function<void(int&, int)> down;
    std::function<void(int&)> press;
    std::function<void(int&, int)> up;

    using ui::Form::unloadMode;
    using ui::Form::holdsStoredValue;
    using ui::Form::keepsStoredValue;
    using ui::Form::storedText;

protected:
    void onLoad() override { m_log << objectName() + " load"; }
    void onActivate() override { m_log << objectName() + " activate"; }
    bool queryUnload() override
    {
        m_log << objectName() + " query";
        return query ? query() : true;
    }
    void onUnload() override { m_log << objectName() + " unload"; }
    void keyDown(int& code, int shift) override
    {
        m_log << QString("form down %1 %2").arg(code).arg(shift);
        if (down) down(code, shift);
    }
    void keyPress(int& ascii) override
    {
        m_log << QString("form press %1").arg(ascii);
        if (press) press(ascii);
    }
    void keyUp(int& code, int shift) override
    {
        m_log << QString("form up %1 %2").arg(code).arg(shift);
        if (up) up(code, shift);
    }

private:
    QStringList& m_log;
};

// Runs the posted work of the layer (focus handlers, ui::setFocus, sent keys).
inline void runPosted()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The entries of log that begin with prefix.
inline QStringList only(const QStringList& log, const QString& prefix)
{
    QStringList out;
    for (const QString& s : log)
        if (s.startsWith(prefix))
            out << s;
    return out;
}
