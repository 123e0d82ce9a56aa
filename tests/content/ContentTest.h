#pragma once
// Shared set-up of the content tests: a real store in a fresh temporary
// folder, a fake clock, and small catalogue tables of our own in place of the
// generated catalogue.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Content/KatalogQuelle.h"
#include "platform/store/PersistenzManager.h"
#include "platform/system/Clock.h"

namespace fm::test {

// Installs a catalogue source for the life of the object.
class KatalogFixture {
public:
    explicit KatalogFixture(const KatalogQuelle& q) { KatalogQuelle::installiere(&q); }
    ~KatalogFixture() { KatalogQuelle::installiere(nullptr); }
    KatalogFixture(const KatalogFixture&) = delete;
    KatalogFixture& operator=(const KatalogFixture&) = delete;
};

// The small "de" and "en" tables of tests/content/Fixtures.cpp.
const KatalogQuelle& fixtureKatalog();
// Tables that are empty in every language.
const KatalogQuelle& leererKatalog();

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string vorlage = (std::filesystem::temp_directory_path() / "fm-content-XXXXXX").string();
        ASSERT_NE(mkdtemp(vorlage.data()), nullptr);
        ordner_ = vorlage;
        store_.emplace(ordner_);
        Clock::installiere(&uhr);
    }
    void TearDown() override {
        Clock::installiere(nullptr);
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(ordner_, ec);
    }

    persistenzManager& store() { return *store_; }

    // Drops every handle and opens the store again, so only what was saved
    // is there. A value only set before is gone afterwards, which shows that
    // the new handle read the file.
    persistenzManager& oeffneNeu() {
        store_->setProperty("__nurGesetzt", Value("x"));
        store_.reset();
        store_.emplace(ordner_);
        EXPECT_TRUE(store_->getProperty("__nurGesetzt").isNull()) << "the reopened store did not read its file";
        return *store_;
    }

    FakeClock uhr{1'700'000'000'000};
    std::filesystem::path ordner_;
    std::optional<persistenzManager> store_;
};

// A test with the fixture catalogue installed.
class KatalogTest : public ContentTest {
protected:
    KatalogFixture katalog_{fixtureKatalog()};
};

// The values of one field across a list, for compact expectations.
std::vector<std::string> felder(const RecordList& liste, std::string_view name);

}  // namespace fm::test
