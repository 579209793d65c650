// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Fakes.h"

#include <cctype>

// Implements test doubles for the settings store, the printer and the message box, which tests set
// up beforehand and inspect afterwards. The store passes section and entry names through one
// lower-casing helper on both reads and writes, so differently cased names reach the same value.
// Setting failWrites, or clearing available, makes the affected operations fail before they change
// or record anything. The printer hands out recording surfaces whose dimensions follow the
// requested direction.
std::string MemoryStore::Key(std::string_view s) {
    std::string k(s);
    // std::tolower is undefined for negative values other than EOF, so a char above 0x7F must go
    // through unsigned char first.
    for (char& c : k)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

std::optional<MemoryStore::Value> MemoryStore::Get(std::string_view section,
                                                   std::string_view entry) const {
    auto s = m_sections.find(Key(section));
    if (s == m_sections.end())
        return std::nullopt;
    auto v = s->second.find(Key(entry));
    if (v == s->second.end())
        return std::nullopt;
    return v->second;
}

bool MemoryStore::HasSection(std::string_view section) const {
    return m_sections.count(Key(section)) != 0;
}

std::size_t MemoryStore::ValueCount(std::string_view section) const {
    auto s = m_sections.find(Key(section));
    return s == m_sections.end() ? 0 : s->second.size();
}

int MemoryStore::GetProfileInt(std::string_view section, std::string_view entry, int def) {
    auto v = Get(section, entry);
    // The default covers a missing entry alone. A stored "abc" is present, so it goes on and reads
    // as 0.
    if (!v)
        return def;
    if (const int* i = std::get_if<int>(&*v))
        return *i;
    // A string where a number is expected reads like the platform's profile reader: its
    // leading decimal digits, 0 when there are none.
    return std::atoi(std::get<std::string>(*v).c_str());
}

std::string MemoryStore::GetProfileString(std::string_view section, std::string_view entry,
                                          std::string_view def) {
    auto v = Get(section, entry);
    if (!v)
        return std::string(def);
    if (const std::string* s = std::get_if<std::string>(&*v))
        return *s;
    // A number read as a string comes back as decimal text: 300 gives "300".
    return std::to_string(std::get<int>(*v));
}

bool MemoryStore::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    if (failWrites)
        return false;
    // The log keeps the caller's spelling, while the map key below is lower-cased.
    writes.push_back(std::string(section) + "/" + std::string(entry));
    m_sections[Key(section)][Key(entry)] = value;
    return true;
}

bool MemoryStore::WriteProfileString(std::string_view section, std::string_view entry,
                                     std::string_view value) {
    if (failWrites)
        return false;
    writes.push_back(std::string(section) + "/" + std::string(entry));
    m_sections[Key(section)][Key(entry)] = std::string(value);
    return true;
}

bool MemoryStore::DeleteSection(std::string_view section) {
    if (failWrites)
        return false;
    // Deleting a section that does not exist still succeeds and is still logged.
    deletes.emplace_back(section);
    m_sections.erase(Key(section));
    return true;
}

bool FakePrinter::GetLandscape(bool& out) {
    if (!available)
        return false;
    out = landscape;
    return true;
}

bool FakePrinter::SetLandscape(bool value) {
    if (!available)
        return false;
    landscape = value;
    return true;
}

RecordingSurface::Caps FakePrinter::CapsFor(bool land) const {
    RecordingSurface::Caps c = portraitCaps;
    // Work on a copy so portraitCaps stays in portrait. With the default caps, 2380 x 3408 becomes
    // 3408 x 2380.
    if (land) {
        std::swap(c.horzRes, c.vertRes);
        std::swap(c.logPixelsX, c.logPixelsY);
        std::swap(c.physicalWidth, c.physicalHeight);
        std::swap(c.physicalOffsetX, c.physicalOffsetY);
    }
    return c;
}

std::unique_ptr<ISurface> FakePrinter::CreateDefaultPrinterSurface(bool land) {
    if (!available)
        return nullptr;
    ++surfacesCreated;
    // The direction comes from the argument; the landscape member is not consulted.
    return std::make_unique<RecordingSurface>(CapsFor(land));
}

int FakeMessageBox::Show(std::string_view text, std::string_view caption, unsigned style) {
    messages.push_back(Message{std::string(text), std::string(caption), style});
    // The low four bits of the style select the buttons. Masking off the icon and other bits lets
    // MB_YESNO combined with an icon still return the configured answer.
    const unsigned buttons = style & 0x0F;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? answer : IDOK;
}
