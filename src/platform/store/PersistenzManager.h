#pragma once
// A handle on the persistent key-value store. Every handle opened on one
// location shares one content: a value set through one handle is read at
// once through every other, before any save. `save` makes the whole content
// lasting in one transaction. A handle is not to be used across fork(): a
// child process opens its own.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/record/Record.h"

namespace fm {

class StoreContent;  // the shared content of one location

class persistenzManager {
public:
    // Opens (or joins) the store at `folder`; the file lives inside it.
    explicit persistenzManager(const std::filesystem::path& folder);
    ~persistenzManager();
    persistenzManager(const persistenzManager&);
    persistenzManager& operator=(const persistenzManager&);

    // The value under `key`; a null Value when nothing is stored.
    Value getProperty(std::string_view key) const;
    // Sets (or, with a null Value, removes) the value under `key`. Not saved.
    // A value whose records and lists nest deeper than store::maxTiefe (100
    // levels, see ValueCodec.h) is refused: false, and the key keeps what it
    // had.
    bool setProperty(std::string_view key, Value value);
    // Writes the whole content; true only when all of it is on disk. False
    // when the write failed; the file is then left as it was and the next
    // save tries again with everything not yet saved.
    bool save();

    // Typed reads: absent when nothing is stored or the value has another type.
    std::optional<std::string> getText(std::string_view key) const;
    std::optional<Record> getRecord(std::string_view key) const;
    std::optional<RecordList> getRecordList(std::string_view key) const;

    std::optional<double> getNumber(std::string_view key) const;
    std::optional<bool> getBoolean(std::string_view key) const;
    std::optional<Date> getDate(std::string_view key) const;
    std::optional<ValueList> getValueList(std::string_view key) const;

    // The folder (absolute, symbolic links resolved).
    const std::filesystem::path& location() const;
    // The store file inside the folder.
    std::filesystem::path file() const;
    // False when the store could not open its file for writing (a read-only
    // file or folder, a full disk, a folder that cannot be created). Its
    // content is then what could be read from the file (or empty), and each
    // `save` tries to open the file again, returning false until it can.
    bool isPersistent() const;

    // The name of the store file inside the folder.
    static constexpr const char* fileName = "fennimar-store.sqlite";

private:
    std::shared_ptr<StoreContent> content_;
};

}  // namespace fm
