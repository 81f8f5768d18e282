/*
 * Turns numbers into text in the current culture and fills numbered placeholders with the results.
 * FormatNumber builds the general form by hand and leaves the other formats to ICU, with patterns
 * from PatternOf. SetCulture stores the tag under a mutex and bumps a generation; a thread whose
 * cache carries another generation rebuilds its separators and formatters, so no lock is taken
 * while the culture stays the same. FormatComposite parses the braces and reaches FormatNumber
 * through FormatArg::Write.
 */
#include "core/Formatting/NumberFormat.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace core {
namespace {

std::mutex cultureMutex;
std::string cultureTag;                      // empty: the system's
std::atomic<unsigned> cultureGeneration{1};  // bumped on every change; caches compare it

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

/// What one thread keeps of the current culture: its separators and the patterns built so far.
struct CultureCache {
    // Zero differs from the starting value 1 of cultureGeneration, so a thread's first call fills
    // the cache before anything is read from it.
    unsigned generation = 0;
    std::unique_ptr<icu::DecimalFormatSymbols> symbols;
    std::string decimalSeparator = ".";
    std::string minusSign = "-";
    // Keyed by the ICU pattern, not by the format asked for, so F2, f2 and 0.00 share one entry.
    std::unordered_map<std::string, std::unique_ptr<icu::DecimalFormat>> patterns;
};

CultureCache& Cache() {
    thread_local CultureCache cache;
    // Read before the tag. If SetCulture runs in between, the cache gets the new tag under the old
    // number and is rebuilt at the next call; read afterwards, an old tag could be kept under the
    // new number and stay.
    unsigned generation = cultureGeneration.load(std::memory_order_acquire);
    if (cache.generation == generation) return cache;

    std::string tag;
    {
        std::lock_guard lock(cultureMutex);
        tag = cultureTag;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = tag.empty() ? icu::Locale::getDefault() : icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus()) locale = icu::Locale::getRoot();
    status = U_ZERO_ERROR;
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(locale, status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        symbols = std::make_unique<icu::DecimalFormatSymbols>(icu::Locale::getRoot(), status);
    }
    cache.decimalSeparator = ToUtf8(symbols->getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    cache.minusSign = ToUtf8(symbols->getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    cache.symbols = std::move(symbols);
    cache.patterns.clear();
    cache.generation = generation;
    return cache;
}

/// The digit-place pattern of a standard format, or the custom pattern itself.
std::string PatternOf(std::string_view format) {
    // Gives the digits after the letter, the fallback when nothing follows it, or -1 when the rest
    // is no number, which lets the format fall through and serve as a custom pattern.
    auto precision = [&](int fallback) {
        if (format.size() == 1) return fallback;
        int digits = 0;
        auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), digits);
        if (error != std::errc() || end != format.data() + format.size()) return -1;
        return std::clamp(digits, 0, 40);
    };
    char letter = format.empty() ? '\0' : format[0];
    if (letter == 'F' || letter == 'f' || letter == 'N' || letter == 'n') {
        int digits = precision(2);
        if (digits >= 0) {
            // N2 becomes #,##0.00, and F0 becomes 0 with no decimal point.
            std::string pattern = (letter == 'N' || letter == 'n') ? "#,##0" : "0";
            if (digits > 0) pattern.append(".").append(static_cast<std::size_t>(digits), '0');
            return pattern;
        }
    }
    if (letter == 'D' || letter == 'd') {
        int digits = precision(1);
        // D3 becomes 000, so 7 is written 007; D0 still asks for one digit.
        if (digits >= 0) return std::string(std::max(digits, 1), '0');
    }
    return std::string(format);
}

icu::DecimalFormat* PatternFormatter(CultureCache& cache, std::string_view format) {
    std::string pattern = PatternOf(format);
    auto found = cache.patterns.find(pattern);
    if (found != cache.patterns.end()) return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::DecimalFormat>(
        icu::UnicodeString::fromUTF8(pattern), new icu::DecimalFormatSymbols(*cache.symbols), status);
    // The null is stored too, so a refused pattern is parsed once per thread and culture, and
    // WithPattern falls back to the general form.
    if (U_FAILURE(status)) formatter.reset();
    // Ties go away from zero, so 2.5 with F0 gives 3 and -2.5 gives -3; ICU's own default, half to
    // even, would give 2.
    if (formatter) formatter->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    return cache.patterns.emplace(pattern, std::move(formatter)).first->second.get();
}

bool IsGeneral(std::string_view format) {
    return format.empty() || format == "R" || format == "r" ||
           ((format[0] == 'G' || format[0] == 'g') &&
            std::all_of(format.begin() + 1, format.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

/// The general form: the shortest digits that read back as `value` (or `precision` significant
/// digits), fixed between 1E-05 and the precision, scientific outside.
std::string General(CultureCache& cache, double value, std::string_view format) {
    int precision = 0;
    if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    precision = std::clamp(precision, 0, 17);

    // Scientific text yields one leading digit and an exponent, from which both layouts below are
    // built. Only the magnitude is converted, as the culture's minus sign is added later. 1234.5
    // gives 1.2345e+03, so digits 12345 and exponent 3.
    char buffer[64];
    auto result = precision > 0 ? std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                                std::chars_format::scientific, precision - 1)
                                : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                                std::chars_format::scientific);
    std::string_view text(buffer, result.ptr - buffer);
    auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") exponent = 0;

    std::string out = std::signbit(value) && digits != "0" ? cache.minusSign : "";
    int limit = precision > 0 ? precision : 15;
    // With G3, 1234.5 has digits 123 and exponent 3, which reaches the limit and gives 1.23E+03
    // where the separator is a point. Without a precision the limit is 15, so 1E+15 is the first
    // power of ten written that way.
    if (exponent >= -5 && exponent < limit) {
        if (exponent < 0) {
            // 0.05 has digits 5 and exponent -2: one zero follows the separator, then the digit.
            out.append("0")
                .append(cache.decimalSeparator)
                .append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            out += digits + std::string(exponent + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, exponent + 1) + cache.decimalSeparator + digits.substr(exponent + 1);
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += cache.decimalSeparator + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        if (std::abs(exponent) < 10) out += '0';
        out += std::to_string(std::abs(exponent));
    }
    return out;
}

template <typename Number>
std::string WithPattern(CultureCache& cache, Number value, std::string_view format) {
    icu::DecimalFormat* formatter = PatternFormatter(cache, format);
    if (!formatter) return General(cache, static_cast<double>(value), {});
    icu::UnicodeString out;
    formatter->format(value, out);
    return ToUtf8(out);
}

std::string Special(double value) {
    if (std::isnan(value)) return std::string(NotANumberText);
    return std::string(value > 0 ? PositiveInfinityText : NegativeInfinityText);
}

}  // namespace

void SetCulture(std::string_view languageTag) {
    std::lock_guard lock(cultureMutex);
    cultureTag = std::string(languageTag);
    // The tag is stored before the number is bumped, so a thread that sees the new number also
    // finds the new tag when it rebuilds.
    cultureGeneration.fetch_add(1, std::memory_order_release);
}

std::string CurrentCulture() {
    std::lock_guard lock(cultureMutex);
    return cultureTag;
}

std::string FormatNumber(double value, std::string_view format) {
    // Has to come before General, which expects an exponent in the converted text; infinity and
    // NaN have none. Their text ignores the format.
    if (!std::isfinite(value)) return Special(value);
    CultureCache& cache = Cache();
    if (IsGeneral(format)) return General(cache, value, format);
    std::string text = WithPattern(cache, value, format);
    if (std::signbit(value)) {
        // A negative amount that rounds to nothing reads as plain zero, not "-0".
        std::string zero = WithPattern(cache, 0.0, format);
        // -0.004 with F2 is judged by its magnitude: 0.004 gives 0.00, the same as zero, so the
        // sign is dropped. -0.006 gives 0.01, which differs, and keeps its sign.
        if (WithPattern(cache, -value, format) == zero) return zero;
    }
    return text;
}

std::string FormatNumber(std::int64_t value, std::string_view format) {
    CultureCache& cache = Cache();
    if (IsGeneral(format)) {
        std::string digits = std::to_string(value);
        // std::to_string writes an ASCII hyphen, while the culture's minus sign may be another
        // character of several bytes.
        if (value < 0) digits.replace(0, 1, cache.minusSign);
        return digits;
    }
    return WithPattern(cache, static_cast<int64_t>(value), format);
}

std::string FormatNumber(std::uint64_t value, std::string_view format) {
    if (value <= static_cast<std::uint64_t>(INT64_MAX))
        return FormatNumber(static_cast<std::int64_t>(value), format);
    if (IsGeneral(format)) return std::to_string(value);
    return FormatNumber(static_cast<double>(value), format);
}

std::string FormatArg::Write(std::string_view format) const {
    switch (_kind) {
        case Kind::Floating:
            return FormatNumber(_floating, format);
        case Kind::Signed:
            return FormatNumber(_signed, format);
        case Kind::Unsigned:
            return FormatNumber(_unsigned, format);
        case Kind::Text:
            break;
    }
    return std::string(_text);
}

std::string FormatComposite(std::string_view composite, std::initializer_list<FormatArg> args) {
    auto fail = [&](std::string_view why) {
        throw std::invalid_argument(std::string(why) + " in \"" + std::string(composite) + "\"");
    };
    std::string out;
    for (std::size_t at = 0; at < composite.size(); ++at) {
        char c = composite[at];
        if (c == '}') {
            if (at + 1 < composite.size() && composite[at + 1] == '}') {
                out += '}';
                ++at;
                continue;
            }
            fail("a stray '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (at + 1 < composite.size() && composite[at + 1] == '{') {
            out += '{';
            ++at;
            continue;
        }
        auto close = composite.find('}', at);
        if (close == std::string_view::npos) fail("an unclosed '{'");
        std::string_view inside = composite.substr(at + 1, close - at - 1);
        std::string_view format;
        // The colon is split off before the comma, so commas in the format stay there: {0,8:#,##0}
        // gives format #,##0, width 8 and index 0.
        if (auto colon = inside.find(':'); colon != std::string_view::npos) {
            format = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        int width = 0;
        if (auto comma = inside.find(','); comma != std::string_view::npos) {
            std::string_view alignment = inside.substr(comma + 1);
            while (!alignment.empty() && alignment.front() == ' ') alignment.remove_prefix(1);
            auto [end, error] = std::from_chars(alignment.data(), alignment.data() + alignment.size(), width);
            if (error != std::errc() || end != alignment.data() + alignment.size()) fail("a bad alignment");
            inside = inside.substr(0, comma);
        }
        std::size_t index = 0;
        // The index is unsigned and has to fill the whole text, so {-1}, {} and {0 } are refused.
        auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        if (error != std::errc() || end != inside.data() + inside.size()) fail("a bad placeholder");
        if (index >= args.size()) fail("a placeholder without an argument");
        std::string text = args.begin()[index].Write(format);
        auto pad = static_cast<std::size_t>(std::abs(width));
        if (text.size() < pad) {
            std::string padding(pad - text.size(), ' ');
            // Width 6 puts four spaces before 42, and width -6 puts them after it. Text that
            // already fills the width is never cut.
            text = width > 0 ? padding + text : text + padding;
        }
        out += text;
        // Resumes at the closing brace, which the loop's own step then passes, so inserted text is
        // not scanned for braces.
        at = close;
    }
    return out;
}

}  // namespace core
