// Path helpers of the core's own: where a path's extension begins.
#pragma once

#include <cstddef>
#include <string_view>

namespace varnex {

// Where the extension of a path begins: the position of its last "." when no
// path separator follows it, or std::string_view::npos when it has none.
std::size_t ExtensionStart(std::string_view path);

}  // namespace varnex
