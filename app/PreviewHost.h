// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class CPreviewWidget;
class QString;

// The window that shows the print preview in place of the settings view.
class IPreviewHost {
public:
    virtual ~IPreviewHost() = default;
    virtual bool IsPreviewOpen() const = 0;
    // Takes an opened preview and shows it in place of the settings view.
    virtual void ShowPreview(std::unique_ptr<CPreviewWidget> preview) = 0;
    // Ends the preview, if one is open: its job has ended when this returns.
    virtual void ClosePreview() = 0;
    virtual void SetPreviewStatus(const QString& text) = 0;
};
