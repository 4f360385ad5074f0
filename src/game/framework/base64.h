// Base64 with the standard alphabet and padding.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zell {

// Thrown for text that is not canonical padded Base64.
class Base64FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

namespace Base64 {

std::string Encode(const std::vector<uint8_t>& bytes);
// Accepts only a multiple of four characters of the alphabet, with at most two '=' at the end;
// anything else (whitespace included) throws Base64FormatError.
std::vector<uint8_t> Decode(std::string_view text);

}  // namespace Base64
}  // namespace Zell
