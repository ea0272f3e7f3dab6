// Grey conversion in place against the least any in-place conversion must
// do: read every pixel and write it back changed, once, on one thread.
// The table goes to stderr; stdout gets only "gray_<size>_vs_inplace <ratio>"
// lines, ratio = that pass's time / the grey conversion's (higher is better).
#include "benchmain.h"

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

const std::vector<int> sizes = {4096, 1000};
const char ratioCounter[] = "inplace/gray";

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

// Every pass greys the colour photo afresh; restoring it is not timed.
void grayPhoto(benchmark::State &state, const QImage &photo, GrayPath path)
{
    QImage work = photo.copy();
    const size_t bytes = size_t(photo.sizeInBytes());
    for (auto _ : state) {
        std::memcpy(work.bits(), photo.constBits(), bytes);
        state.SetIterationTime(secondsOf([&] {
            grayRows(work.bits(), work.width(), work.height(), work.bytesPerLine(), path);
        }));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// Flips the colour bits of every pixel: one read and one write per pixel,
// which the compiler turns into the widest loads and stores it has.
void touchEveryPixel(uchar *bits, size_t bytes)
{
    auto *pixels = reinterpret_cast<quint32 *>(bits);
    for (size_t i = 0, count = bytes / 4; i < count; ++i)
        pixels[i] ^= 0x00ffffffu;
}

// grayImage (its fastest path, on threads for large pictures) and the
// in-place pass take turns on the same freshly restored buffer, so a busy
// machine slows both alike; the benchmark's time is the grey one.
void grayAgainstInPlace(benchmark::State &state, const QImage &photo)
{
    QImage work = photo.copy();
    const size_t bytes = size_t(photo.sizeInBytes());
    double grayTime = 0, passTime = 0;
    for (auto _ : state) {
        std::memcpy(work.bits(), photo.constBits(), bytes);
        const double gray = secondsOf([&] { grayImage(work); });
        std::memcpy(work.bits(), photo.constBits(), bytes);
        passTime += secondsOf([&] { touchEveryPixel(work.bits(), bytes); });
        grayTime += gray;
        state.SetIterationTime(gray);
    }
    state.counters["inplace_ms"] = benchmark::Counter(passTime * 1000 / double(state.iterations()));
    state.counters[ratioCounter] = benchmark::Counter(passTime / grayTime);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

std::string pairName(int size)
{
    return "GrayVsInPlace/" + std::to_string(size);
}

// The console table as usual, plus each pair's ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const auto ratio = run.counters.find(ratioCounter);
            if (run.run_type == Run::RT_Iteration && !run.error_occurred &&
                ratio != run.counters.end())
                m_ratios[run.run_name.function_name].push_back(ratio->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median over repetitions; 0 when the pair did not run.
    double ratio(const std::string &name) const
    {
        const auto found = m_ratios.find(name);
        if (found == m_ratios.end())
            return 0;
        std::vector<double> ratios = found->second;
        std::sort(ratios.begin(), ratios.end());
        return ratios[ratios.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> m_ratios;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::map<int, QImage> photos;
    for (int size : sizes) {
        const QImage &photo = photos[size] = photoLike(size);
        for (GrayPath path : supportedGrayPaths()) {
            const std::string name =
                "Gray" + std::string(grayPathName(path)) + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(name.c_str(), grayPhoto, photo, path)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        }
        benchmark::RegisterBenchmark(pairName(size).c_str(), grayAgainstInPlace, photo)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }

    RatioReporter reporter;
    std::streambuf *const out = std::cout.rdbuf(std::cerr.rdbuf());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.rdbuf(out);
    benchmark::Shutdown();

    std::cout << std::fixed << std::setprecision(3);
    for (int size : sizes) {
        const double ratio = reporter.ratio(pairName(size));
        if (ratio > 0)
            std::cout << "gray_" << size << "_vs_inplace " << ratio << '\n';
    }
    return 0;
}
