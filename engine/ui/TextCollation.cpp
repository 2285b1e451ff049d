#include "engine/ui/TextCollation.h"

#include <cstring>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace engine::ui {
namespace {

// One collator for the process: it depends only on the locale, and ICU's compare is safe to share.
const icu::Collator* SharedCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        icu::Locale locale = icu::Locale::getDefault();
        // The POSIX locale's tailoring is byte-like (capitals first); fall back to the common order.
        if (std::strcmp(locale.getName(), "en_US_POSIX") == 0 || std::strcmp(locale.getLanguage(), "c") == 0)
            locale = icu::Locale::getRoot();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            made.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        return U_FAILURE(status) ? nullptr : std::move(made);
    }();
    return collator.get();
}

}  // namespace

int CompareCulturally(std::string_view a, std::string_view b) {
    if (const icu::Collator* collator = SharedCollator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                  icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status)) return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
    }
    const int bytes = a.compare(b);   // ICU unavailable: byte order rather than none
    return bytes < 0 ? -1 : (bytes == 0 ? 0 : 1);
}

}  // namespace engine::ui
