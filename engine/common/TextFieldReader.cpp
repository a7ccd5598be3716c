/*
 * Splits text into fields with one cursor, pos_, which each read moves past its field and the
 * comma or line end that closes it, while line_ counts lines for error messages. Number,
 * whole-number and Boolean reads all get their token from NumberToken, which also skips empty
 * lines. String and line reads scan the raw text themselves. Every failure goes through Fail,
 * which records the field count and the line the field began on; the cursor stays wherever the
 * failed read left it.
 */
#include "common/TextFieldReader.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace plm {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

size_t ReadNumberPrefix(std::string_view text, double& value) {
    std::string digits;  // the number without blanks, in the grammar strtod reads the same way
    size_t i = 0, end = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (IsBlank(text[i]) || IsLineEnd(text[i]))) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
    bool any = false, point = false;
    // The loop's step skips blanks and line ends after each character, so " - 1 2.5" collects
    // "-12.5". end stays just past the last digit or point taken, so trailing blanks are not
    // counted.
    for (skipBlanks(); i < text.size(); skipBlanks()) {
        const char c = text[i];
        if (IsDigit(c)) {
            any = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        digits += c;
        end = ++i;
    }
    // A sign or point with no digit, such as "-" or ".", is not a number.
    if (!any) {
        value = 0;
        return 0;
    }
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        // strtod reads only e, so an exponent written with d is stored as e.
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        size_t first = j;
        while (j < text.size() && IsDigit(text[j]) && j - first < 6) exponent += text[j++];
        while (j < text.size() && IsDigit(text[j])) ++j;  // absurd exponents saturate below
        // With no exponent digits, as in "1e", the letter is left out and end stays just after the
        // 1.
        if (j > first) {
            digits += exponent;
            end = j;
        }
    }
    // digits holds only sign, digits, point and exponent, so strtod reads all of it; "1e9999999"
    // becomes "1e999999" and gives infinity.
    value = std::strtod(digits.c_str(), nullptr);
    return end;
}

void TextFieldReader::SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

bool TextFieldReader::AtLineEnd() const { return pos_ < text_.size() && IsLineEnd(text_[pos_]); }

void TextFieldReader::SkipLineEnd() {
    if (pos_ >= text_.size()) return;
    // CR LF counts as one line end, and so does a lone CR or a lone LF.
    if (text_[pos_++] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
}

void TextFieldReader::EndField() {
    SkipBlanks();
    // Takes at most one comma or line end. When another blank-separated number follows, it takes
    // nothing.
    if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
    } else if (AtLineEnd()) {
        SkipLineEnd();
    }
}

bool TextFieldReader::Fail(int32_t number, const char* what) {
    errorNumber_ = number;
    // field_ counts every read so far, the failing one included, so the text names the field that
    // failed.
    errorText_ = std::string(what) + " (field " + std::to_string(field_) + ", line " + std::to_string(fieldLine_) + ").";
    return false;
}

bool TextFieldReader::NumberToken(std::string_view& token) {
    ++field_;
    // Numbers may stand one per line or with empty lines between them.
    for (;;) {
        SkipBlanks();
        if (!AtLineEnd()) break;
        SkipLineEnd();
    }
    fieldLine_ = line_;
    if (pos_ >= text_.size()) return Fail(62, "Input past end of file");
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsBlank(text_[pos_]) && !IsLineEnd(text_[pos_])) ++pos_;
    // A field with nothing before its comma, as in ",,", gives an empty token, and each number
    // read fails on it.
    token = text_.substr(start, pos_ - start);
    EndField();
    return true;
}

bool TextFieldReader::ReadString(std::string& out) {
    ++field_;
    // Unlike number fields, an empty line is not skipped here; it reads as an empty string.
    SkipBlanks();
    fieldLine_ = line_;
    if (pos_ >= text_.size()) return Fail(62, "Input past end of file");
    if (text_[pos_] == '"') {
        // A quoted string may run over line ends, so the lines it spans are counted to keep later
        // error lines right.
        const size_t close = text_.find('"', pos_ + 1);
        if (close == std::string_view::npos) return Fail(62, "Input past end of file: a string has no closing quote");
        out.assign(text_.substr(pos_ + 1, close - pos_ - 1));
        // A CR followed by LF counts once, at the LF. text_[i + 1] stays inside the text because
        // close lies beyond i.
        for (size_t i = pos_ + 1; i < close; ++i)
            if (text_[i] == '\n' || (text_[i] == '\r' && text_[i + 1] != '\n')) ++line_;
        pos_ = close + 1;
        // Anything between the closing quote and the field's end is not part of the field.
        while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    } else {
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
        size_t end = pos_;
        while (end > start && IsBlank(text_[end - 1])) --end;
        out.assign(text_.substr(start, end - start));
    }
    EndField();
    return true;
}

bool TextFieldReader::ReadLine(std::string& out) {
    ++field_;
    fieldLine_ = line_;
    // No blanks are skipped, and an empty line reads as an empty string.
    if (pos_ >= text_.size()) return Fail(62, "Input past end of file");
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
    out.assign(text_.substr(start, pos_ - start));
    SkipLineEnd();
    return true;
}

bool TextFieldReader::ReadNumber(double& out) {
    std::string_view token;
    if (!NumberToken(token)) return false;
    double v = 0;
    // The whole token must be the number, so "1e" fails. An exponent that saturates to infinity
    // fails as a type mismatch, not an overflow.
    if (token.empty() || ReadNumberPrefix(token, v) != token.size() || !std::isfinite(v))
        return Fail(13, "Type mismatch: not a number");
    out = v;
    return true;
}

bool TextFieldReader::ReadWhole(int32_t& out) {
    std::string_view token;
    if (!NumberToken(token)) return false;
    size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    if (i >= token.size()) return Fail(13, "Type mismatch: not a whole number");
    int64_t v = 0;
    for (; i < token.size(); ++i) {
        if (!IsDigit(token[i])) return Fail(13, "Type mismatch: not a whole number");
        v = v * 10 + (token[i] - '0');
        // Checking against 2^31 digit by digit keeps v from overflowing however long the token is.
        // 2147483648 passes here so that -2147483648 fits after the sign.
        if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return Fail(6, "Overflow: not a 32-bit number");
    }
    if (negative) v = -v;
    // Only +2147483648 can get through the loop and still be out of range.
    if (v > std::numeric_limits<int32_t>::max()) return Fail(6, "Overflow: not a 32-bit number");
    out = static_cast<int32_t>(v);
    return true;
}

bool TextFieldReader::ReadBool(bool& out) {
    std::string_view token;
    if (!NumberToken(token)) return false;
    if (token == "#TRUE#") {
        out = true;
    } else if (token == "#FALSE#") {
        out = false;
    } else {
        return Fail(13, "Type mismatch: not #TRUE# or #FALSE#");
    }
    return true;
}

bool TextFieldReader::AtEnd() const {
    for (size_t i = pos_; i < text_.size(); ++i)
        if (!IsBlank(text_[i]) && !IsLineEnd(text_[i])) return false;
    return true;
}

}  // namespace plm
