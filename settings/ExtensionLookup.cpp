// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/QuenderlyDoc.h"

// All lookups walk the table from its first row, the Default entry included, and compare
// names byte for byte.

bool CQuenderlyDoc::GetDefaultTabSpacing(int* out) const {
    // The table is empty only before the first load; there is no Default entry to read.
    if (m_extensions.empty())
        return false;
    *out = m_extensions.front().m_tabSpacing;
    return true;
}

bool CQuenderlyDoc::FindTabSpacing(const std::string& extension, int* out) const {
    for (const ExtensionEntry& row : m_extensions) {
        if (row.m_name == extension) {
            *out = row.m_tabSpacing;
            return true;
        }
    }
    return false;
}

std::string CQuenderlyDoc::FindLanguage(const std::string& extension) const {
    for (const ExtensionEntry& row : m_extensions) {
        if (row.m_name == extension)
            return row.m_language;
    }
    return {};
}

int CQuenderlyDoc::CompareExtensionOrder(const std::string& a, const std::string& b) const {
    for (const ExtensionEntry& row : m_extensions) {
        if (row.m_name == a)
            return -1;
        if (row.m_name == b)
            return 1;
    }
    return 0;
}

bool CQuenderlyDoc::AreExtensionsListed(const std::string& a, const std::string& b) const {
    bool foundA = false;
    bool foundB = false;
    for (const ExtensionEntry& row : m_extensions) {
        foundA = foundA || row.m_name == a;
        foundB = foundB || row.m_name == b;
        if (foundA && foundB)
            return true;
    }
    return false;
}
