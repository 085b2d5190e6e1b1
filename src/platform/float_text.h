// Floating-point numbers to and from text, as <charconv> converts them: the shortest text of a
// single-precision value that reads back to it, and the reading of a decimal. The enemy file's
// number items and the sheets' JSON are written and read through these. Where the standard
// library has no floating-point <charconv> (the browser build's), the fallbacks below stand in,
// and they give the same characters and values: the native test suite holds them to the
// library's own over a large sample of bit patterns.
#pragma once

#include <charconv>

// As std::to_chars(first, last, value): the shortest text that reads back as `value`.
std::to_chars_result float_to_chars(char* first, char* last, float value);
// As std::from_chars(first, last, value) in the general format.
std::from_chars_result float_from_chars(const char* first, const char* last, float& value);
std::from_chars_result float_from_chars(const char* first, const char* last, double& value);

// The fallbacks, built everywhere so that they can be checked against the library.
std::to_chars_result fallback_float_to_chars(char* first, char* last, float value);
std::from_chars_result fallback_float_from_chars(const char* first, const char* last, float& value);
std::from_chars_result fallback_float_from_chars(const char* first, const char* last,
                                                 double& value);
// The bits of a float as an unsigned number (std::bit_cast, which not every library has).
unsigned float_bits(float value);
