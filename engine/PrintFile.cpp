#include "engine/PrintFile.h"

namespace {

std::string AfterLast(const std::string& s, char c, const std::string& otherwise) {
    const auto pos = s.rfind(c);
    return pos == std::string::npos ? otherwise : s.substr(pos + 1);
}

std::string BeforeLast(const std::string& s, char c) {
    const auto pos = s.rfind(c);
    return pos == std::string::npos ? s : s.substr(0, pos);
}

} // namespace

CPrintFile::CPrintFile(std::string path) : m_path(std::move(path)) {
    m_fileName = AfterLast(m_path, '/', m_path);
    m_extension = AfterLast(m_path, '.', std::string());
    m_baseName = BeforeLast(m_fileName, '.');
    m_folder = BeforeLast(m_path, '/');
}

CPrintFile::~CPrintFile() {
    EndPrinting();
}

bool CPrintFile::GetPageCount(int& count) const {
    count = m_hasText ? m_pageCount : 0;
    return m_hasText != 0;
}

bool CPrintFile::Prepare(ISurface&, int, int, int, int, int, int, int, const LogFont&, int, int,
                         IMessageBox&) {
    m_hasText = 0;
    m_pageCount = 0;
    return true;
}

bool CPrintFile::DrawPage(ISurface&, int, int, int) {
    return false;
}

void CPrintFile::EndPrinting() {}
