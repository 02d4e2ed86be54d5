// Wraps PCRE2 with 8-bit code units, and the constructor always compiles with UTF on. match,
// matchWhole, split and replace each copy their text into the Impl's subject and then run search,
// which records whether the match succeeded. The group accessors read match offsets against that
// stored subject. So they describe the last search on this object and remain usable after the
// caller's text is gone.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "Regex.h"

#include <pcre2.h>

#include "Error.h"

namespace runtime {

struct Regex::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    std::string subject;  // the text of the last match, for the groups
    bool matched = false;
    ~Impl() {
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
};

Regex::Regex(std::string_view pattern, std::string_view options) : impl_(std::make_unique<Impl>()) {
    uint32_t flags = PCRE2_UTF;
    for (char o : options) {
        switch (o) {
            case 'i': flags |= PCRE2_CASELESS; break;
            case 'm': flags |= PCRE2_MULTILINE; break;
            case 's': flags |= PCRE2_DOTALL; break;
            case 'g': global_ = true; break;
            // 'u' is accepted but changes nothing, since UTF is always set.
            case 'u': break;
            default: throw Error("Unsupported regular expression option: " + std::string(1, o));
        }
    }
    int code = 0;
    PCRE2_SIZE offset = 0;
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &code, &offset, nullptr);
    // pcre2_compile returns null on failure and leaves the error number in code; only the
    // library's message for it is reported.
    if (!impl_->code) {
        PCRE2_UCHAR text[256];
        pcre2_get_error_message(code, text, sizeof text);
        throw Error("Invalid regular expression: " + std::string(reinterpret_cast<char*>(text)));
    }
    // Match data sized from the pattern has one offset pair for each group, so matched() can bound
    // n by its count.
    impl_->data = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::search(std::string_view text, size_t start, bool whole) {
    const int rc = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start,
                               whole ? PCRE2_ANCHORED | PCRE2_ENDANCHORED : 0, impl_->data, nullptr);
    impl_->matched = rc > 0;
    return impl_->matched;
}

bool Regex::match(std::string_view text) {
    impl_->subject = text;
    return search(impl_->subject, 0, false);
}

bool Regex::matchWhole(std::string_view text) {
    impl_->subject = text;
    return search(impl_->subject, 0, true);
}

std::string Regex::matched(int n) const {
    if (!impl_->matched || n < 0 || static_cast<uint32_t>(n) >= pcre2_get_ovector_count(impl_->data)) return {};
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(impl_->data);
    if (ov[2 * n] == PCRE2_UNSET) return {};
    return impl_->subject.substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]);
}

std::pair<size_t, size_t> Regex::matchedPos() const {
    if (!impl_->matched) return {0, 0};
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(impl_->data);
    return {ov[0], ov[1] - ov[0]};
}

std::string Regex::matchedLeft() const {
    if (!impl_->matched) return {};
    return impl_->subject.substr(0, matchedPos().first);
}

std::string Regex::matchedRight() const {
    if (!impl_->matched) return {};
    auto [pos, len] = matchedPos();
    return impl_->subject.substr(pos + len);
}

std::vector<std::string> Regex::split(std::string_view text) {
    impl_->subject = text;
    const std::string& s = impl_->subject;
    std::vector<std::string> parts;
    size_t from = 0, searchAt = 0;
    // With "," and "g", "a,b,,c" gives "a", "b", "", "c"; without "g" it stops after "a" and
    // leaves "b,,c". Empty matches move searchAt on by one byte without cutting, so "x*" over "ab"
    // gives the single part "ab".
    while (searchAt <= s.size() && search(s, searchAt, false)) {
        auto [pos, len] = matchedPos();
        if (len == 0) {  // an empty match splits nothing; step past it
            if (pos >= s.size()) break;
            searchAt = pos + 1;
            continue;
        }
        parts.emplace_back(s.substr(from, pos - from));
        from = searchAt = pos + len;
        if (!global_) break;
    }
    parts.emplace_back(s.substr(from));
    return parts;
}

std::string Regex::replace(std::string_view text, std::string_view by) {
    impl_->subject = text;
    // s holds the same text as the subject, so the offsets matched() uses while expanding `by`
    // line up with it.
    const std::string s = impl_->subject;
    std::string out;
    size_t from = 0, searchAt = 0;
    while (searchAt <= s.size() && search(s, searchAt, false)) {
        auto [pos, len] = matchedPos();
        out.append(s, from, pos - from);
        for (size_t i = 0; i < by.size(); ++i) {
            // Only one digit follows $, so "$12" means group 1 and then "2". A $ before any other
            // character, or at the end, stays as written.
            if (by[i] == '$' && i + 1 < by.size()) {
                if (by[i + 1] == '$') {
                    out += '$';
                    ++i;
                    continue;
                }
                if (by[i + 1] >= '0' && by[i + 1] <= '9') {
                    out += matched(by[i + 1] - '0');
                    ++i;
                    continue;
                }
            }
            out += by[i];
        }
        from = pos + len;
        // An empty match inserts `by`, copies the byte at pos and steps past it. For example, "x*"
        // with "g" and "-" over "ab" gives "-a-b-".
        if (len == 0) {
            if (pos < s.size()) out += s[pos];
            from = searchAt = pos + 1;
        } else {
            searchAt = from;
        }
        if (!global_) break;
    }
    if (from < s.size()) out.append(s, from, std::string::npos);
    return out;
}

}  // namespace runtime
