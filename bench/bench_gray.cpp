// Grey conversion in place against memcpy of the same number of bytes.
// The table goes to stderr; stdout gets only "gray_<size>_vs_memcpy <ratio>"
// lines, ratio = memcpy time / grey time of the fastest path (higher is better).
#include "picture/gray.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Smooth colour gradients with noise on top, like a photograph: about one
// pixel in a hundred sits at an exact half and takes the double rule.
QImage photoLike(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    std::mt19937 random(size);
    std::uniform_int_distribution<int> noise(-12, 12);
    const auto channel = [&](double value) {
        return std::clamp(int(value) + noise(random), 0, 255);
    };
    for (int y = 0; y < size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double v = double(y) / size;
        for (int x = 0; x < size; ++x) {
            const double u = double(x) / size;
            line[x] = qRgb(channel(128 + 100 * std::sin(6 * u + 2 * v)), channel(40 + 180 * u * v),
                           channel(220 - 150 * v + 20 * std::cos(9 * u)));
        }
    }
    return image;
}

const char *pathName(GrayPath path)
{
    switch (path) {
    case GrayPath::Reference:
        return "Reference";
    case GrayPath::Scalar:
        return "Scalar";
    case GrayPath::Sse2:
        return "Sse2";
    case GrayPath::Avx2:
        return "Avx2";
    case GrayPath::Avx512:
        return "Avx512";
    }
    return "Unknown";
}

// Every pass starts from the colour photo again; restoring it is not timed.
void grayPhoto(benchmark::State &state, const QImage &photo, GrayPath path)
{
    QImage work = photo.copy();
    const size_t bytes = size_t(photo.sizeInBytes());
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.bits(), photo.constBits(), bytes);
        state.ResumeTiming();
        grayRows(work.bits(), work.width(), work.height(), work.bytesPerLine(), path);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void copyPhoto(benchmark::State &state, const QImage &photo)
{
    QImage target = photo.copy();
    const size_t bytes = size_t(photo.sizeInBytes());
    for (auto _ : state) {
        std::memcpy(target.bits(), photo.constBits(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// The console table as usual, plus each benchmark's real time per iteration.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median over repetitions; 0 when the benchmark did not run.
    double time(const std::string &name) const
    {
        const auto found = m_times.find(name);
        if (found == m_times.end())
            return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};

std::string grayName(int size, GrayPath path)
{
    return "Gray" + std::string(pathName(path)) + "/" + std::to_string(size);
}

std::string copyName(int size)
{
    return "Memcpy/" + std::to_string(size);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::vector<int> sizes = {4096, 1000};
    std::map<int, QImage> photos;
    for (int size : sizes) {
        photos[size] = photoLike(size);
        const QImage &photo = photos[size];
        for (GrayPath path : supportedGrayPaths()) {
            benchmark::RegisterBenchmark(grayName(size, path).c_str(), grayPhoto, photo, path)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark(copyName(size).c_str(), copyPhoto, photo)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    RecordingReporter reporter;
    std::streambuf *const out = std::cout.rdbuf(std::cerr.rdbuf());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.rdbuf(out);
    benchmark::Shutdown();

    std::cout << std::fixed << std::setprecision(3);
    for (int size : sizes) {
        const double gray = reporter.time(grayName(size, bestGrayPath()));
        const double copy = reporter.time(copyName(size));
        if (gray > 0 && copy > 0)
            std::cout << "gray_" << size << "_vs_memcpy " << copy / gray << '\n';
    }
    return 0;
}
