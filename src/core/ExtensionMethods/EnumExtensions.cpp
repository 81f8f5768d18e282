/*
 * Compares two UTF-8 names with an ICU collator for the current culture, or by plain Unicode text
 * when no collator can be made.
 */
#include "core/ExtensionMethods/EnumExtensions.h"

#include "core/Formatting/NumberFormat.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace core::detail {

bool CultureNamesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = CurrentCulture();
    icu::Locale locale = tag.empty() ? icu::Locale::getDefault() : icu::Locale::forLanguageTag(tag, status);
    // Clears a failure left by parsing the tag; ICU functions do nothing when handed a failed
    // status, so the collator would otherwise not be created.
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    icu::UnicodeString left = icu::UnicodeString::fromUTF8(a), right = icu::UnicodeString::fromUTF8(b);
    if (U_FAILURE(status) || !collator) return ignoreCase ? left.caseCompare(right, 0) == 0 : left == right;
    // Letter case is a third-level difference: comparing at the second level ignores it.
    collator->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    return collator->compare(left, right, status) == UCOL_EQUAL && U_SUCCESS(status);
}

}  // namespace core::detail
