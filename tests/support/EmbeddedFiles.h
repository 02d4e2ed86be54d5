#pragma once
#include <string>

namespace testsupport {

enum class FileKind { Png, Ogg, Ttf, Text };

// An embedded file as the program reads it.
struct EmbeddedFile {
    const char* name;
    FileKind kind;
    int width = 0;                 // PNG: pixels; Ogg: minimum length in milliseconds
    int height = 0;                // PNG: pixels; Ogg: maximum length in milliseconds
    const char* family = nullptr;  // TTF family; text: exact content
    bool opaque = false;           // PNG: without an alpha channel
};

// Expects the embedded file of that name to be there and to decode to what it describes.
void expectEmbeddedFile(const EmbeddedFile& file);

// The name of a parameterised test of that file: its name with every other character than a
// letter or a digit made "_".
std::string embeddedFileTestName(const EmbeddedFile& file);

}  // namespace testsupport
