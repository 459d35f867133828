/*
 * Forwards typed reads and writes to a replaceable settings store. Each setter checks that the key
 * may be written, stores the value and then tells the observer, so a refused write is neither
 * stored nor announced. Replacing the store leaves the observer in place.
 */
#include "engine/services/UserDefault.h"

#include "engine/core/Log.h"
#include "engine/services/FileSettingsStore.h"

namespace engine {

UserDefault::UserDefault() : store_(std::make_unique<FileSettingsStore>()) {}

UserDefault& UserDefault::instance() {
    static UserDefault* store = new UserDefault;
    return *store;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const { return store_->getBoolForKey(key, def); }

int UserDefault::getIntegerForKey(const std::string& key, int def) const {
    return store_->getIntegerForKey(key, def);
}

float UserDefault::getFloatForKey(const std::string& key, float def) const {
    return store_->getFloatForKey(key, def);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
    return store_->getStringForKey(key, def);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    if (!writable(key)) return;
    store_->setBoolForKey(key, value);
    observe(key, value);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!writable(key)) return;
    store_->setIntegerForKey(key, value);
    observe(key, value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    if (!writable(key)) return;
    store_->setFloatForKey(key, value);
    observe(key, value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    if (!writable(key)) return;
    store_->setStringForKey(key, value);
    observe(key, value);
}

bool UserDefault::hasKey(const std::string& key) const { return store_->hasKey(key); }

bool UserDefault::flush() { return store_->flush(); }

// A key whose last read failed keeps what the store may still hold for it. The log flag is shared
// by all keys, so one dropped write silences the message for the rest until the store is replaced.
bool UserDefault::writable(const std::string& key) {
    if (!store_->readFailed(key)) return true;
    if (!droppedWriteLogged_) {
        droppedWriteLogged_ = true;
        log("UserDefault: \"%s\" is not written: its last read failed, so it may hold a value (logged once)",
            key.c_str());
    }
    return false;
}

// The typed value converts to a SettingsValue at the call, and the observer gets its text form.
void UserDefault::observe(const std::string& key, const SettingsValue& value) {
    if (observer_) observer_(key, settingsValueText(value));
}

void UserDefault::setStore(std::unique_ptr<SettingsStore> store) {
    // Null selects the default file store, so store_ is never empty and the other methods use it
    // unchecked.
    store_ = store ? std::move(store) : std::make_unique<FileSettingsStore>();
    droppedWriteLogged_ = false;
}

FileSettingsStore& UserDefault::setFilePath(const std::string& path) {
    auto store = std::make_unique<FileSettingsStore>(path);
    // Taken before the move, which empties the local pointer but leaves the object where it is.
    // The reference holds until the store is next replaced, by setStore, setFilePath or reset.
    FileSettingsStore& file = *store;
    setStore(std::move(store));
    return file;
}

void UserDefault::reset() { setStore(nullptr); }

}  // namespace engine
