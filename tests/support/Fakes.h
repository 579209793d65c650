// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "interfaces/MessageBox.h"
#include "settings/PrinterSettings.h"
#include "settings/SettingsStore.h"
#include "tests/support/RecordingSurface.h"

// An in-memory settings store; names compare without regard to case.
class MemoryStore : public ISettingsStore {
public:
    using Value = std::variant<int, std::string>;

    int GetProfileInt(std::string_view section, std::string_view entry, int def) override;
    std::string GetProfileString(std::string_view section, std::string_view entry,
                                 std::string_view def) override;
    bool WriteProfileInt(std::string_view section, std::string_view entry, int value) override;
    bool WriteProfileString(std::string_view section, std::string_view entry,
                            std::string_view value) override;
    bool DeleteSection(std::string_view section) override;

    // Inspection and set-up.
    std::optional<Value> Get(std::string_view section, std::string_view entry) const;
    bool HasSection(std::string_view section) const;
    std::size_t ValueCount(std::string_view section) const override;
    // The order in which values were written, as "Section/Entry".
    std::vector<std::string> writes;
    std::vector<std::string> deletes;
    bool failWrites = false;  // every write and delete fails (and changes nothing)
    bool failBatches = false; // a batch's end reports that it did not reach the store
    bool EndBatch() override { return !failBatches; }
    Error LastError() const override {
        return failWrites || failBatches ? Error{"the memory store", ENOSPC} : Error{};
    }

private:
    static std::string Key(std::string_view s);
    std::map<std::string, std::map<std::string, Value>> m_sections;
};

// The application's printer settings over a fake printer whose surfaces record.
class FakePrinter : public IPrinterSettings {
public:
    bool available = true;
    bool landscape = false;
    // Caps of the printer in portrait; landscape surfaces swap the two directions.
    RecordingSurface::Caps portraitCaps{2380, 3408, 300, 300, 2480, 3508, 50, 50};
    int surfacesCreated = 0;

    bool GetLandscape(bool& out) override;
    bool SetLandscape(bool value) override;
    std::unique_ptr<ISurface> CreateDefaultPrinterSurface(bool landscape) override;

    RecordingSurface::Caps CapsFor(bool landscape) const;
};

// Records every message and answers with `answer` (IDOK for an OK box).
class FakeMessageBox : public IMessageBox {
public:
    struct Message {
        std::string text;
        std::string caption;
        unsigned style = 0;
    };
    int answer = IDYES;
    std::vector<Message> messages;

    int Show(std::string_view text, std::string_view caption, unsigned style) override;
};
