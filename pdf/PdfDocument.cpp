// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/PdfDocument.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "pdf/PdfFormat.h"

// Turns finished pages into a PDF on a file descriptor. Both Open() overloads lead to Start(),
// which reserves the numbers of the catalog, page tree and info objects so that pages can refer to
// the tree long before it is written. AddPage() writes a page along with the arrows and images it
// is the first to use, and Close() adds what depends on the whole document. A document counts as
// open while m_objects is set. The first errno, from m_error or the sink, stops further pages and
// is what callers get back.
CPdfDocument::CPdfDocument() = default;

CPdfDocument::~CPdfDocument() {
    // A document still open here is finished as by Close(), so one that must not end up complete
    // needs Abandon() first.
    if (IsOpen())
        Close();
}

std::string CPdfDocument::PdfDate(std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "D:%Y%m%d%H%M%SZ", &utc);
    return buffer;
}

Error CPdfDocument::Open(const std::string& path, const Options& options) {
    if (IsOpen())
        return Error{{}, EBUSY};
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return SystemError({});
    m_options = options;
    m_fd = fd;
    m_ownsFd = true;
    return Start();
}

Error CPdfDocument::Open(int fd, const Options& options) {
    if (IsOpen())
        return Error{{}, EBUSY};
    if (fd < 0)
        return Error{{}, EBADF};
    m_options = options;
    m_fd = fd;
    m_ownsFd = false;
    return Start();
}

Error CPdfDocument::Start() {
    // A closed document can be opened again, so what the last one left is cleared. The deflater is
    // made before the writer, which is constructed with it.
    m_error = 0;
    m_pages.clear();
    m_arrowForms.clear();
    m_images.clear();
    m_fonts = CPdfFonts();
    m_deflater = std::make_unique<CDeflater>(m_options.deflateLevel);
    m_objects = std::make_unique<CPdfObjectWriter>(m_fd, *m_deflater);
    m_catalog = m_objects->Reserve();
    m_pageTree = m_objects->Reserve();
    m_info = m_objects->Reserve();

    std::time_t date = std::time(nullptr);
    if (m_options.date) {
        date = *m_options.date;
    } else if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long value = std::strtoll(epoch, &end, 10);
        // Only a string that is a number to its very end counts: 1700000000 is taken, while 12ab
        // or an empty value leaves the current time.
        if (end != epoch && *end == '\0')
            date = static_cast<std::time_t>(value);
    }

    // The binary comment marks the file as binary for transfer programs.
    m_objects->Sink().Write("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
    std::string body = "<</Title ";
    pdf::AppendTextString(body, m_options.title);
    body += "/Creator(Quenderly)/Producer(Quenderly)/CreationDate(";
    body += PdfDate(date);
    body += ")>>";
    m_objects->Object(m_info, body);
    body = "<</Type/Catalog/Pages ";
    pdf::AppendInt(body, m_pageTree);
    body += " 0 R>>";
    m_objects->Packed(m_catalog, body);
    // An error returned here leaves the document open, so the caller still has to Close() or
    // Abandon() it.
    return Failure();
}

Error CPdfDocument::Failure() const {
    return Error{{}, FirstErrno()};
}

int CPdfDocument::FirstErrno() const {
    if (m_error != 0)
        return m_error;
    return m_objects ? m_objects->Sink().Error() : 0;
}

int CPdfDocument::ArrowForm(const PdfArrowKey& key) {
    for (const auto& [known, number] : m_arrowForms)
        if (known == key)
            return number;
    const int number = m_objects->Reserve();
    m_arrowForms.emplace_back(key, number);
    // A right-pointing arrow: a shaft to the centre and an outlined triangular head.
    const int w = key.width, h = key.height;
    // Stroked with the page's hairline, which the form inherits; round joins keep the
    // head's points within the box.
    std::string path = "1 j 0 ";
    pdf::AppendInt(path, h / 2);
    path += " m ";
    const auto point = [&path](int x, int y, const char* op) {
        pdf::AppendInt(path, x);
        path += ' ';
        pdf::AppendInt(path, y);
        path += op;
    };
    // For w = 20 and h = 10 the path runs (0,5), (10,5), (10,0), (20,5), (10,10) and back to
    // (10,5).
    point(w / 2, h / 2, " l ");
    point(w / 2, 0, " l ");
    point(w, h / 2, " l ");
    point(w / 2, h, " l ");
    point(w / 2, h / 2, " l S");
    // A form is clipped to its BBox, and a stroke reaches beyond its path by half the line width,
    // hence 8 units to spare on each side: 20 x 10 gives [-8 -8 28 18].
    std::string dict = "/Type/XObject/Subtype/Form/BBox[-8 -8 ";
    pdf::AppendInt(dict, w + 8);
    dict += ' ';
    pdf::AppendInt(dict, h + 8);
    dict += ']';
    m_objects->Stream(number, dict, path, *m_deflater);
    return number;
}

int CPdfDocument::ImageObject(const ColourBitmap* image) {
    // Known by address, not by pixels: a bitmap must stay in place and unchanged while the
    // document is open.
    const auto known = m_images.find(image);
    if (known != m_images.end())
        return known->second;
    const int number = m_objects->Reserve();
    m_images.emplace(image, number);
    const std::size_t pixels = static_cast<std::size_t>(image->width) * image->height;
    std::string rgb(pixels * 3, '\0');
    std::string alpha(image->opaque ? 0 : pixels, '\0');
    // RGB samples leave no room for alpha, so RGBA is split: pixel 1 puts bytes 4 to 6 in
    // rgb[3..5] and byte 7 in alpha[1], which becomes the soft mask.
    for (std::size_t i = 0; i < pixels; ++i) {
        for (std::size_t c = 0; c < 3; ++c)
            rgb[3 * i + c] = static_cast<char>(image->rgba[4 * i + c]);
        if (!image->opaque)
            alpha[i] = static_cast<char>(image->rgba[4 * i + 3]);
    }
    std::string size = "/Width ";
    pdf::AppendInt(size, image->width);
    size += "/Height ";
    pdf::AppendInt(size, image->height);
    size += "/BitsPerComponent 8/Interpolate true";
    std::string dict = "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceRGB";
    if (!image->opaque) {
        const int mask = m_objects->Reserve();
        m_objects->Stream(mask, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray",
                          alpha, *m_deflater);
        dict += "/SMask ";
        pdf::AppendInt(dict, mask);
        dict += " 0 R";
    }
    m_objects->Stream(number, dict, rgb, *m_deflater);
    return number;
}

bool CPdfDocument::AddPage(const PdfFinishedPage& page) {
    if (!IsOpen() || FirstErrno() != 0)
        return false;
    const int content = m_objects->Reserve();
    const int pageObject = m_objects->Reserve();
    m_objects->RawStream(content, "", page.content, page.compressed);

    // Reused from page to page for its capacity. The calls below may write other objects
    // meanwhile, but they build them in strings of their own, and the page goes out only once body
    // is complete.
    std::string& body = m_scratch;
    body = "<</Type/Page/Parent ";
    pdf::AppendInt(body, m_pageTree);
    body += " 0 R/MediaBox[0 0 ";
    // Device units to points: 10200 units at 1200 dpi make 612. The lower bound of 1 keeps a dpi
    // of 0 from dividing by zero.
    const double scale = 72.0 / std::max(page.geometry.dpi, 1);
    pdf::AppendFixed(body, page.geometry.paperWidth * scale);
    body += ' ';
    pdf::AppendFixed(body, page.geometry.paperHeight * scale);
    body += "]/Resources<<";
    if (!page.fonts.empty()) {
        body += "/Font<<";
        // The names /F0, /F1 and so on are positions in page.fonts, so its order has to match the
        // names the content uses.
        for (std::size_t i = 0; i < page.fonts.size(); ++i) {
            body += "/F";
            pdf::AppendInt(body, static_cast<std::int64_t>(i));
            body += ' ';
            const PdfFontKey& key = page.fonts[i];
            const bool cluster = key.cluster && i < page.clusterCodes.size();
            pdf::AppendInt(body, cluster ? m_fonts.ClusterObjectFor(key, page.clusterCodes[i],
                                                                    *m_objects, *m_deflater)
                                         : m_fonts.ObjectFor(key, *m_objects));
            body += " 0 R";
        }
        body += ">>";
    }
    if (!page.arrows.empty() || !page.images.empty()) {
        body += "/XObject<<";
        for (std::size_t i = 0; i < page.arrows.size(); ++i) {
            body += "/A";
            pdf::AppendInt(body, static_cast<std::int64_t>(i));
            body += ' ';
            pdf::AppendInt(body, ArrowForm(page.arrows[i]));
            body += " 0 R";
        }
        for (std::size_t i = 0; i < page.images.size(); ++i) {
            body += "/I";
            pdf::AppendInt(body, static_cast<std::int64_t>(i));
            body += ' ';
            pdf::AppendInt(body, ImageObject(page.images[i]));
            body += " 0 R";
        }
        body += ">>";
    }
    body += ">>/Contents ";
    pdf::AppendInt(body, content);
    body += " 0 R>>";
    m_objects->Packed(pageObject, body);
    // The fonts have only object numbers so far; Close() subsets them from the usage gathered
    // here.
    for (const PdfFaceUsage& usage : page.usage)
        m_fonts.Merge(usage);
    m_pages.push_back(pageObject);
    return FirstErrno() == 0;
}

Error CPdfDocument::Close() {
    if (!IsOpen())
        return Error{{}, m_error};
    if (FirstErrno() == 0) {
        // A face that cannot be subset does not stop the rest: the page tree and the end of the
        // file are still written, and EIO is reported.
        if (!m_fonts.WriteAll(*m_objects, *m_deflater))
            m_error = EIO;
        std::string body = "<</Type/Pages/Count ";
        pdf::AppendInt(body, static_cast<std::int64_t>(m_pages.size()));
        body += "/Kids[";
        for (std::size_t i = 0; i < m_pages.size(); ++i) {
            if (i > 0)
                body += ' ';
            pdf::AppendInt(body, m_pages[i]);
            body += " 0 R";
        }
        body += "]>>";
        m_objects->Packed(m_pageTree, body);
        m_objects->Finish(m_catalog, m_info);
        // Flushed before the errno is read below, so that a failing last write is counted.
        m_objects->Sink().Flush();
    }
    int error = FirstErrno();
    if (m_ownsFd) {
        // An earlier failure wins over one of close(2). EINTR is not counted, since on Linux the
        // descriptor is already released by then.
        if (::close(m_fd) != 0 && error == 0 && errno != EINTR)
            error = errno;
    }
    m_objects.reset();
    m_deflater.reset();
    m_fd = -1;
    // Kept for Failure() and for a second Close(), which returns it again.
    m_error = error;
    return Error{{}, error};
}

void CPdfDocument::Abandon() {
    if (!IsOpen())
        return;
    if (m_ownsFd)
        ::close(m_fd);
    m_objects.reset();
    m_deflater.reset();
    m_fd = -1;
    // Makes a later Close() or Failure() report the cancel instead of success.
    m_error = ECANCELED;
}
