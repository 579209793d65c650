// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "fonts/FontFace.h"

// Finds faces through fontconfig and keeps one CFontFace per file and index for the life of
// the resolver. Fontconfig is loaded on first need. With a choice file, Resolve() answers
// are remembered there between runs and given without loading fontconfig while its
// configuration, font folders and the chosen face files are unchanged. Every member may be
// called from any thread.
class CFontResolver {
public:
    CFontResolver();
    // choiceFile empty: nothing is remembered between runs.
    explicit CFontResolver(std::string choiceFile);
    ~CFontResolver();
    CFontResolver(const CFontResolver&) = delete;
    CFontResolver& operator=(const CFontResolver&) = delete;

    // The process-wide resolver.
    static CFontResolver& Shared();
    // Makes the process-wide resolver on another thread: reading fontconfig's configuration
    // takes milliseconds, which a run overlaps with its own start this way. The thread is
    // joined when the returned object is destroyed; Shared() meanwhile waits for it. With a
    // choice file (taken only before Shared() was first called) the thread reads it, and
    // loads fontconfig only when the file is missing or out of date.
    static std::jthread MakeSharedInBackground(std::string choiceFile = {});

    // Reads the choice file; loads fontconfig when there is none or it is out of date.
    void Prepare();
    // Whether fontconfig's configuration has been loaded by this resolver.
    bool FontconfigLoaded() const;

    // The face fontconfig picks for a family name ("Courier New" gives Liberation Mono,
    // "Arial" Liberation Sans). weight is on the 100-900 scale (400 normal, 700 bold).
    // With monospaceHint an unknown family falls back to a fixed-pitch face. Never null
    // while any usable face is installed.
    FacePtr Resolve(std::string_view family, int weight, bool italic, bool monospaceHint = false);

    // The condensed member of a face's family in a weight and slant: a face narrower than
    // normal whose family is the face's or named after it ("Liberation Sans Narrow" beside
    // "Liberation Sans", "DejaVu Sans Condensed"), the widest of them. nullptr when fontconfig
    // knows none. Answers are remembered in the choice file as Resolve()'s are, none too.
    FacePtr Condensed(const CFontFace& face, int weight, bool italic);

    // A face that has the code point, chosen by fontconfig, whose outlines can be embedded:
    // no colour-only or bitmap-only faces, and no CFF faces. nullptr when none has it.
    FacePtr FallbackFor(char32_t codePoint, int weight, bool italic);

    // A face of colour bitmap glyphs (an emoji face) that has the code point, first in
    // fontconfig's order for emoji; nullptr when none has it.
    FacePtr ColourFaceFor(char32_t codePoint);

    // Installed family names, sorted, without duplicates.
    std::vector<std::string> Families(bool fixedPitchOnly);

    // The face at a file and collection index (cached); nullptr when it cannot be loaded.
    FacePtr Load(const std::string& path, int index);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
