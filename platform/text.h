// Counted texts: a string with a fixed maximum length whose assignment keeps
// the first N bytes silently, as the DOS tools' fixed-width fields do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

template <std::size_t N>
class Text {
  public:
    static constexpr std::size_t capacity = N;

    Text() = default;
    Text(std::string_view value) { assign(value); }               // NOLINT: implicit on purpose
    Text(const char* value) { assign(std::string_view(value)); }  // NOLINT
    Text(const std::string& value) { assign(value); }             // NOLINT

    Text& operator=(std::string_view value) {
        assign(value);
        return *this;
    }
    Text& operator=(const char* value) { return *this = std::string_view(value); }
    Text& operator=(const std::string& value) { return *this = std::string_view(value); }

    void assign(std::string_view value) { value_.assign(value.substr(0, N)); }
    void clear() { value_.clear(); }

    const std::string& str() const { return value_; }
    std::string_view view() const { return value_; }
    operator std::string_view() const { return value_; }  // NOLINT
    const char* c_str() const { return value_.c_str(); }
    std::size_t size() const { return value_.size(); }
    bool empty() const { return value_.empty(); }
    char operator[](std::size_t index) const { return value_[index]; }

    friend bool operator==(const Text& a, const Text& b) { return a.value_ == b.value_; }
    friend bool operator==(const Text& a, std::string_view b) { return a.value_ == b; }

  private:
    std::string value_;
};

// The first `count` bytes of a text (the whole text when it is shorter).
inline std::string leftPart(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, count));
}

}  // namespace platform
