/*
 * Reads a reversed text field from its last byte backward, stopping at a 0 byte or the field's
 * start.
 */
#include "fields.h"

namespace varnex {

std::string DecodeReversedText(const std::uint8_t *field, std::size_t width) {
    std::string text;
    for (std::size_t i = width; i > 0 && field[i - 1] != 0; --i)
        text.push_back(static_cast<char>(field[i - 1]));
    return text;
}

}  // namespace varnex
