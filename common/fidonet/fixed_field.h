// Fixed-width NUL-padded text fields of the FidoNet and list records.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vorkel::fidonet {

/// The field's text: its bytes before the first NUL (all of them when it holds none).
template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
  std::size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return std::string(field.data(), length);
}

/// The field's whole N bytes (NUL padding included).
template <std::size_t N>
std::string FieldBytes(const std::array<char, N>& field) {
  return std::string(field.data(), N);
}

/// Stores text cut at its first NUL and to maxChars (at most N) bytes, NUL-padded to N.
template <std::size_t N>
void SetFieldCut(std::array<char, N>& field, std::string_view text, std::size_t maxChars) {
  field.fill('\0');
  for (std::size_t i = 0; i < text.size() && i < maxChars && i < N && text[i] != '\0'; ++i) {
    field[i] = text[i];
  }
}

/// A terminated field: at most N - 1 characters, so it always holds a NUL.
template <std::size_t N>
void SetField(std::array<char, N>& field, std::string_view text) {
  SetFieldCut(field, text, N - 1);
}

/// A full-width field: up to N characters (a full field holds no NUL).
template <std::size_t N>
void SetFullField(std::array<char, N>& field, std::string_view text) {
  SetFieldCut(field, text, N);
}

/// Copies a field's bytes out of, or into, a record at offset.
template <std::size_t N>
void CopyFieldOut(const unsigned char* record, std::size_t offset, std::array<char, N>& field) {
  for (std::size_t i = 0; i < N; ++i) field[i] = static_cast<char>(record[offset + i]);
}
template <std::size_t N>
void CopyFieldIn(const std::array<char, N>& field, unsigned char* record, std::size_t offset) {
  for (std::size_t i = 0; i < N; ++i) record[offset + i] = static_cast<unsigned char>(field[i]);
}

}  // namespace vorkel::fidonet
