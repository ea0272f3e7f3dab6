#include "picture/heiflibrary.h"

#include <QLibrary>

#include <memory>

namespace {

std::unique_ptr<HeifLibrary> load()
{
    // The soname's major version is the ABI the header describes.
    QLibrary library(QStringLiteral("heif"), LIBHEIF_NUMERIC_VERSION >> 24);
    if (!library.load())
        return nullptr;
    auto table = std::make_unique<HeifLibrary>();
#define MORVANE_HEIF_RESOLVE(name)                                                                 \
    table->name = reinterpret_cast<decltype(table->name)>(library.resolve(#name));                 \
    if (!table->name)                                                                              \
        return nullptr;
    MORVANE_HEIF_FUNCTIONS(MORVANE_HEIF_RESOLVE)
#undef MORVANE_HEIF_RESOLVE
    // Kept loaded for the rest of the run: QLibrary unloads only when asked.
    return table;
}

} // namespace

const HeifLibrary *heifLibrary()
{
    static const std::unique_ptr<HeifLibrary> loaded = load();
    return loaded.get();
}
