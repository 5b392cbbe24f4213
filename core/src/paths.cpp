#include "paths.h"

namespace varnex {

std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::string_view::npos;
    if (path.find('/', dot) != std::string_view::npos) return std::string_view::npos;
    return dot;
}

}  // namespace varnex
