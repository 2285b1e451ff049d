/*
 * Checks how text becomes part of a link, which addresses may be handed to the system, and what
 * the default share backend records in place of launching anything. Sharing text ties these
 * together: the backend builds a mailto link from the encoded subject and body, and the recorder
 * lists it as if opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/share/NullShareBackend.h"
#include "engine/share/ShareBackend.h"
#include "engine/share/Url.h"
#include "tests/support/ClientHarness.h"

using engine::Url;

TEST(Url, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b&c=d?e#f/g:h", "a%2Bb%26c%3Dd%3Fe%23f%2Fg%3Ah"},
        {"100%", "100%25"},
        {"\xC3\xA9\xE2\x82\xAC", "%C3%A9%E2%82%AC"},   // UTF-8 passes as its bytes
        {"line\nbreak", "line%0Abreak"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::PercentEncode(c.text), c.encoded) << c.text;
}

TEST(Url, AMailtoLinkCarriesTheEncodedSubjectAndBody) {
    // The ampersand inside the subject has to become %26, or it would end the subject and start
    // another field.
    EXPECT_EQ(Url::Mailto("Hi & bye", "x=1?"), "mailto:?subject=Hi%20%26%20bye&body=x%3D1%3F");
}

TEST(Url, OnlyPlainAbsoluteAddressesAreSafeToOpen) {
    const struct {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://store.example/store/apps/details?id=a.b", true},
        {"mailto:?subject=a&body=b%20c", true},
        {"market://details?id=a", true},
        {"-n", false},                      // would read as an option of the handler
        {"--help https://x", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"store.example/page", false},      // no scheme
        {":x", false},
        {"1http://x", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::IsSafeToOpen(c.url), c.safe) << c.url;
}

TEST(NullShareBackend, RecordsWhatWouldBeOpenedAndCopiedAndLaunchesNothing) {
    torvex::test::ClientHarness clients(1);
    auto& backend = engine::ShareBackend::Current();
    auto& recorder = engine::Engine::Current().Service<engine::NullShareBackend>();
    // Both names must mean one object, otherwise the calls made through the interface would not
    // show up in the recorder.
    ASSERT_EQ(&backend, &recorder) << "the default backend";
    // The text goes both into the link's body and, unencoded, to the clipboard; the title appears
    // in neither.
    backend.ShareText("Share Via", "S", "a b");
    EXPECT_FALSE(backend.OpenUrl("-x"));
    EXPECT_TRUE(backend.OpenUrl("https://x.example/"));
    // The refused "-x" is listed too, so this is a record of requests, not of successes.
    EXPECT_EQ(recorder.openedUrls(), (std::vector<std::string>{"mailto:?subject=S&body=a%20b", "-x", "https://x.example/"}));
    EXPECT_EQ(recorder.clipboardText(), "a b");
}
