/*
 * Lists a class's public members by reading its header as text. Line comments and macro-only lines
 * are stripped, and the class body is found by matching braces. The body is split into statements
 * at top-level semicolons and braces. Each statement under a public label is reduced to the name
 * it declares.
 */
#include "tests/support/PublicMembers.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "tests/support/Process.h"

namespace testsupport {
namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\n") - first + 1);
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A line that is only a macro call, such as RUNTIME_CLASS(VwSprite): no statement of its own.
bool isMacroLine(const std::string& line) {
    const std::string t = trimmed(line);
    // The first character must be a capital, the last a closing parenthesis, and everything before
    // the first parenthesis capitals, digits or underscores: RUNTIME_CLASS(VwSprite) qualifies,
    // Foo(int) does not.
    if (t.empty() || !std::isupper(static_cast<unsigned char>(t[0])) || t.back() != ')') return false;
    const auto paren = t.find('(');
    return paren != std::string::npos &&
           std::all_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(paren), [](char c) {
               return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                      c == '_';
           });
}

// The header without line comments and macro lines.
std::string declarationsOf(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (const auto comment = line.find("//"); comment != std::string::npos) line.erase(comment);
        if (!isMacroLine(line)) out += line + "\n";
    }
    return out;
}

// `open` must index a '{'; the result is the brace that brings the depth back to zero.
size_t matchingBrace(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return i;
    }
    throw std::runtime_error("unbalanced braces");
}

// The member a declaration names, or "" for one that names no field or method.
std::string memberNamed(const std::string& declaration, const std::string& className) {
    const std::string d = trimmed(declaration);
    for (const char* skipped : {"using ", "struct ", "class ", "friend ", "enum ", "typedef ", "static_assert"})
        if (startsWith(d, skipped)) return {};
    const auto paren = d.find('('), equals = d.find('=');
    // A parenthesis before any '=' marks a method; otherwise the name ends at the initialiser.
    // "void draw(Canvas& c)" gives draw, and "int size_ = 0" gives size.
    const bool method = paren != std::string::npos && (equals == std::string::npos || paren < equals);
    std::string head = trimmed(d.substr(0, method ? paren : std::min(equals, d.size())));
    if (head.find("operator") != std::string::npos) return {};
    size_t start = head.size();
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(head[start - 1])) || head[start - 1] == '_' ||
                         head[start - 1] == '~'))
        --start;
    std::string name = head.substr(start);
    // A destructor, or a constructor carrying the class's own name, is not listed.
    if (name.empty() || name[0] == '~' || name == className) return {};
    if (name.back() == '_') name.pop_back();
    return name;
}

}  // namespace

std::vector<std::string> publicMembersDeclared(const std::string& headerPath, const std::string& className) {
    const std::string text = declarationsOf(readAll(headerPath));
    size_t at = 0;
    do {
        at = text.find("class " + className, at);
        if (at == std::string::npos) throw std::runtime_error("no class " + className + " in " + headerPath);
        // Skips "class " and the name; the search goes on until the next character ends the name,
        // so VwSpriteGroup is not taken for VwSprite and a forward declaration is passed over.
        at += 6 + className.size();
    } while (at < text.size() && text[at] != ' ' && text[at] != ':' && text[at] != '{');
    const size_t open = text.find('{', at), close = matchingBrace(text, open);

    std::vector<std::string> names;
    // A class body starts private.
    bool isPublic = false;
    std::string statement;
    int parens = 0;
    const auto finish = [&] {
        // Only public sections count, and a name already listed, such as an overload, is kept
        // once.
        if (const std::string name = memberNamed(statement, className);
            isPublic && !name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
        statement.clear();
    };
    for (size_t i = open + 1; i < close; ++i) {
        const char c = text[i];
        // Inside parentheses, braces, semicolons and colons stay in the statement, as in default
        // arguments.
        parens += c == '(' ? 1 : c == ')' ? -1 : 0;
        // For "void f() { ... }", the statement "void f() " is finished and the body skipped; "int
        // x{0}" gives x the same way. A following ';' finishes an empty statement, which names
        // nothing.
        if (parens == 0 && c == '{') {  // an inline body, a nested type or a brace initialiser
            finish();
            i = matchingBrace(text, i);
        } else if (parens == 0 && c == ';') {
            finish();
        } else if (parens == 0 && c == ':' && text[i + 1] != ':' && text[i - 1] != ':' &&
                   (trimmed(statement) == "public" || trimmed(statement) == "protected" ||
                    trimmed(statement) == "private")) {
            isPublic = trimmed(statement) == "public";
            statement.clear();
        } else {
            statement += c;
        }
    }
    return names;
}

}  // namespace testsupport
