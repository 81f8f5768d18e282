/*
 * Writes a moment as text through ICU, building a new formatter from the current culture tag at
 * each call. An empty tag means ICU's default locale, and one it cannot parse means the root
 * locale.
 */
#include "core/Formatting/DateFormat.h"

#include "core/Formatting/NumberFormat.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/unistr.h>

#include <memory>

namespace core {

std::string FormatDateTime(std::chrono::system_clock::time_point at, std::int32_t utcOffsetMinutes) {
    const std::string tag = CurrentCulture();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = tag.empty() ? icu::Locale::getDefault() : icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus()) locale = icu::Locale::getRoot();
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kDefault, icu::DateFormat::kDefault, locale));
    if (!format) return {};
    // ICU takes the offset in milliseconds, so 120 minutes become 7,200,000. The formatter owns
    // the zone and deletes it.
    format->adoptTimeZone(new icu::SimpleTimeZone(utcOffsetMinutes * 60 * 1000, "local"));
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch());
    icu::UnicodeString text;
    format->format(static_cast<UDate>(millis.count()), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace core
