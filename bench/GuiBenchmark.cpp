/*
 * Shared setup for the report benchmarks: main builds the GUI application and registers the
 * headless layers before Google Benchmark parses its flags, and reportPeakMemory turns getrusage's
 * peak into a counter.
 */
#include "GuiBenchmark.h"

#include "HeadlessLayers.h"

#include <QGuiApplication>
#include <sys/resource.h>

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as KiB, as Linux reports it, so 204800 becomes 200 MiB.
    state.counters["peak MiB"] = double(usage.ru_maxrss) / 1024.0;
}

int main(int argc, char** argv) {
    // No window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    registerHeadlessLayers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
