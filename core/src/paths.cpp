#include "paths.h"

namespace varnex {
namespace {
constexpr char kPathSeparator = '/';
}  // namespace

std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::string_view::npos;
    if (path.find(kPathSeparator, dot) != std::string_view::npos) return std::string_view::npos;
    return dot;
}

PathParts SplitPath(std::string_view path) {
    const std::size_t separator = path.rfind(kPathSeparator);
    if (separator == std::string_view::npos) return {{}, path};
    // A name right below the root keeps the root as its directory.
    const std::size_t directoryLength = separator == 0 ? 1 : separator;
    return {path.substr(0, directoryLength), path.substr(separator + 1)};
}

}  // namespace varnex
