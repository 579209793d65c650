// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsFingerprint.h"

#include "settings/QuenderlyDoc.h"
#include "settings/SettingsStore.h"

namespace {

// Takes the writes of a save and reads nothing back.
class CCaptureStore : public ISettingsStore {
public:
    // Grows with each write or deletion, so the order of the calls is part of the result.
    std::string text;

    int GetProfileInt(std::string_view, std::string_view, int defaultValue) override {
        return defaultValue;
    }
    std::string GetProfileString(std::string_view, std::string_view,
                                 std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    // Numbers are recorded as their decimal text, through the same path as strings.
    bool WriteProfileInt(std::string_view section, std::string_view entry, int value) override {
        return WriteProfileString(section, entry, std::to_string(value));
    }
    bool WriteProfileString(std::string_view section, std::string_view entry,
                            std::string_view value) override {
        // The separators keep neighbouring parts apart: "ab" with "c" and "a" with "bc" would
        // otherwise read alike.
        text.append(section).append(1, '\x1f').append(entry).append(1, '\x1f');
        text.append(value).append(1, '\n');
        return true;
    }
    // A deletion leaves its own mark, so a save that clears a section differs from one that does
    // not.
    bool DeleteSection(std::string_view section) override {
        text.append("-").append(section).append(1, '\n');
        return true;
    }
    std::size_t ValueCount(std::string_view) const override { return 0; }
};

} // namespace

// Lends the document a recording store for one save. The real store must be put back before the
// local one goes out of scope.
std::string SettingsFingerprint(CQuenderlyDoc& doc) {
    CCaptureStore capture;
    ISettingsStore* const store = doc.GetStore();
    doc.SetStore(&capture);
    doc.SaveSettings();
    doc.SetStore(store);
    return capture.text;
}
