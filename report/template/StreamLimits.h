#pragma once

#include <QtGlobal>

// Objects inside objects and values inside lists and collections nest at
// most this deep. A report nests a few levels per subreport; the limit only
// keeps a crafted stream from exhausting the stack of whoever reads it.
constexpr int kMaxStreamNesting = 128;

// Names are short strings: one length byte. An object starts with its class
// name's length, and from F0h on that byte is the prefix of flags instead.
constexpr int kMaxNameLength = 255;
constexpr int kMaxClassNameLength = 0xEF;

// The longest texts a template may give a property, in characters: far
// beyond anything a report holds, so that a damaged or hostile file is
// refused as it is read instead of making formatting, measuring and wrapping
// cost grow with it. A display format is a picture ("#,##0.00;(#,##0.00)");
// a caption is a label's own text; a rich text carries its pictures as
// hexadecimal text and so may be long; the rest (a memo's lines together,
// an expression, a name) share the last bound.
constexpr qsizetype kMaxDisplayFormatLength = 1000;
constexpr qsizetype kMaxCaptionLength = 65535;
constexpr qsizetype kMaxRichTextLength = qsizetype(1) << 26;
constexpr qsizetype kMaxPropertyTextLength = qsizetype(1) << 20;
