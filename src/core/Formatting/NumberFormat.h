#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// Numbers as the player reads them: every text in the game that shows a number goes through here,
/// so the decimal and group separators follow the current culture.
///
/// Formats:
/// - empty, "G" or "R": the general form, the shortest text that reads back as the same number
///   ("1.5", "1E+15", "1E-05");
/// - "F<n>": fixed with n decimals ("F4": 3.1416); "N<n>": the same with group separators
///   (1,234.50); "D<n>": a whole number with at least n digits;
/// - anything else is a pattern of digit places: "0" a digit always shown, "#" a digit shown when it
///   counts, "." the decimal separator, "," groups ("0.##": at most two decimals, trailing zeros
///   dropped; "00": at least two digits; "#,##0").
///
/// Halves round away from zero. A result that reads as zero never carries a minus sign. Infinities
/// and not-a-number print as the fixed texts below in every culture.
namespace core {

inline constexpr std::string_view NotANumberText = "NaN";
inline constexpr std::string_view PositiveInfinityText = "Infinity";
inline constexpr std::string_view NegativeInfinityText = "-Infinity";

/// Sets the culture by language tag ("en-US", "de-DE"); an empty tag goes back to the system's.
/// An unknown tag falls back to the root culture's separators.
void SetCulture(std::string_view languageTag);
/// The current culture's language tag.
std::string CurrentCulture();

/// Sets a culture for the life of a scope and restores the previous one; tests fix theirs this way.
class ScopedCulture {
public:
    explicit ScopedCulture(std::string_view languageTag) : _previous(CurrentCulture()) {
        SetCulture(languageTag);
    }
    ~ScopedCulture() { SetCulture(_previous); }
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    std::string _previous;
};

std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(std::int64_t value, std::string_view format = {});
std::string FormatNumber(std::uint64_t value, std::string_view format = {});

template <std::floating_point T>
std::string FormatNumber(T value, std::string_view format = {}) {
    return FormatNumber(static_cast<double>(value), format);
}
template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>)
        return FormatNumber(static_cast<std::int64_t>(value), format);
    else
        return FormatNumber(static_cast<std::uint64_t>(value), format);
}

/// One argument of `Format`: a number, a flag or a text.
class FormatArg {
public:
    template <std::floating_point T>
    FormatArg(T value) : _kind(Kind::Floating), _floating(static_cast<double>(value)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && std::is_signed_v<T>) FormatArg(T value)
        : _kind(Kind::Signed), _signed(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && std::is_unsigned_v<T>) FormatArg(T value)
        : _kind(Kind::Unsigned), _unsigned(value) {}
    FormatArg(bool value) : _kind(Kind::Text), _text(value ? "True" : "False") {}
    FormatArg(std::string_view text) : _kind(Kind::Text), _text(text) {}
    FormatArg(const std::string& text) : _kind(Kind::Text), _text(text) {}
    FormatArg(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}

    /// The argument written with `format` (numbers only; a text ignores it).
    std::string Write(std::string_view format) const;

private:
    enum class Kind { Floating, Signed, Unsigned, Text };
    Kind _kind;
    double _floating = 0;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    std::string_view _text;
};

/// Fills the placeholders of `composite`: "{0}" is the first argument in the general form,
/// "{1:00}" the second with the format "00", "{0,5}" pads to five characters (left-aligned when
/// negative). "{{" and "}}" stand for single braces. A placeholder without an argument, or a
/// stray brace, is a mistake in the text and throws `std::invalid_argument`.
std::string FormatComposite(std::string_view composite, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string Format(std::string_view composite, const Args&... args) {
    return FormatComposite(composite, {FormatArg(args)...});
}

}  // namespace core
