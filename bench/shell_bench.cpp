// The program's start-up, as main() runs it up to the main window shown and idle, on the big
// loft and on the empty one the program ships with.

#include "common/variables.h"
#include "platform/sys/sys.h"
#include "platform/ui/windows.h"
#include "shell/MDIPalomas.h"
#include "support/loft.h"
#include "support/program.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void startUp(benchmark::State& state, const bench::Loft& loft)
{
    QApplication::setQuitOnLastWindowClosed(false);
    for (auto _ : state) {
        sys::setProgramFolder(loft.folder());
        auto* window = new MDIPalomas;
        if (!window->arranque())
            state.SkipWithError("the start-up ended the program");
        window->mostrar();
        bench::settle();
        state.PauseTiming();
        ui::closeAllForms();
        delete window;
        common::resetVars();  // the files close, as when the program ends
        bench::settle();
        state.ResumeTiming();
    }
}

void startUpBigLoft(benchmark::State& state)
{
    startUp(state, bench::bigLoft());
}
BENCHMARK(startUpBigLoft)->Unit(benchmark::kMillisecond)->MinTime(3);

void startUpEmptyLoft(benchmark::State& state)
{
    startUp(state, bench::emptyLoft());
}
BENCHMARK(startUpEmptyLoft)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCH_QT_MAIN()
