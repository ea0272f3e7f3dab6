// The least work any tool can do to caption a set of JPEG photos: read each
// file, decode it and encode it again with libjpeg-turbo's own API (quality
// 95, 4:2:0, standard Huffman tables), write it, with one thread a core and
// buffers kept from photo to photo; no caption is drawn and nothing is
// synced to disk. compose_peers.sh times it beside the tools to show how
// far any of them could get.
// Usage: turbojpeg_batch OUT_FOLDER PHOTO...
#include "turbojpegpeer.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: turbojpeg_batch OUT_FOLDER PHOTO...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QStringList photos;
    for (int i = 2; i < argc; ++i)
        photos << QString::fromLocal8Bit(argv[i]);
    std::atomic<int> next{0}, failed{0};
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::min<unsigned>(cores, unsigned(photos.size())); ++i)
        workers.emplace_back([&] {
            TurboJpegPeer peer;
            for (int n = next++; n < photos.size(); n = next++)
                if (!peer.recode(photos[n], out.filePath(QFileInfo(photos[n]).fileName())))
                    ++failed;
        });
    for (std::thread &worker : workers)
        worker.join();
    return failed == 0 ? 0 : 1;
}
