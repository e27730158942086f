/*
 * Implements the string built-ins a script can call and registers each of them in the system
 * function list with its declared signature. Each handler reads its arguments from a
 * TraBuiltinCall. Functions answer through call.result, while Delete and Insert write the changed
 * text back into their var parameter through call.params. Positions outside the text are clamped
 * or ignored rather than raised.
 */
#include "TraSystemFunction.h"

#include <algorithm>

// Texts are 8-bit; positions count bytes from 1. Case changes touch the ASCII
// letters only, so a text's length never changes with its case.
namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
bool isBlank(char c) {
    // Every byte up to and including the space counts as blank, so tabs, CR and LF are trimmed as
    // well.
    return quint8(c) <= 32;
}

void copy(TraBuiltinCall& call) {
    const QByteArray& s = call.string(0);
    // An index below 1 starts at the first byte, and the count is cut to what remains.
    // Copy('Hello', 0, 2) gives 'He', and Copy('Hello', 2, 9) takes min(9, 5 - 2 + 1) = 4 bytes,
    // giving 'ello'.
    const qint64 index = std::max<qint64>(call.integer(1), 1);
    const qint64 count = call.integer(2);
    if (index > s.size() || count <= 0)
        call.result.setString(QByteArray(""));
    else
        call.result.setString(s.mid(index - 1, qsizetype(std::min<qint64>(count, s.size() - index + 1))));
}

void remove(TraBuiltinCall& call) {
    QByteArray s = call.string(0);
    const qint64 index = call.integer(1);
    const qint64 count = call.integer(2);
    // An index outside 1..length, or a count of zero or less, leaves the var parameter untouched.
    // Delete('Hello', 2, 10) removes min(10, 4) bytes, leaving 'H'.
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, qsizetype(std::min<qint64>(count, s.size() - index + 1)));
    call.params[0].setString(s);
}

void insert(TraBuiltinCall& call) {
    QByteArray s = call.string(1);
    // Argument 0 is the source and argument 1 the target. The index is clamped into 1..length+1,
    // so Insert('xy', 'abc', 9) appends and gives 'abcxy'. The combined length is checked before
    // anything is inserted.
    const qint64 index = std::clamp<qint64>(call.integer(2), 1, s.size() + 1);
    call.environment.checkStringLength(s.size() + call.string(0).size());
    s.insert(qsizetype(index - 1), call.string(0));
    call.params[1].setString(s);
}

void length(TraBuiltinCall& call) {
    call.result.setInteger(qint32(call.string(0).size()));
}

void pos(TraBuiltinCall& call) {
    const QByteArray& sub = call.string(0);
    // indexOf gives -1 when the substring is absent, so adding 1 yields the script's 0. An empty
    // substring also yields 0.
    call.result.setInteger(sub.isEmpty() ? 0 : qint32(call.string(1).indexOf(sub) + 1));
}

void compareText(TraBuiltinCall& call) {
    const QByteArray& a = call.string(0);
    const QByteArray& b = call.string(1);
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        // Bytes are compared after ASCII letters are lowered, and the result is their difference:
        // 'abc' against 'ABD' gives 'c' - 'd' = -1. When the common part is equal, the length
        // difference decides, so 'ab' against 'abc' gives -1.
        const int d = int(quint8(lower(a[i]))) - int(quint8(lower(b[i])));
        if (d != 0) {
            call.result.setInteger(d);
            return;
        }
    }
    call.result.setInteger(qint32(a.size() - b.size()));
}

void upperCase(TraBuiltinCall& call) {
    QByteArray s = call.string(0);
    std::transform(s.begin(), s.end(), s.begin(), upper);
    call.result.setString(s);
}

void lowerCase(TraBuiltinCall& call) {
    QByteArray s = call.string(0);
    std::transform(s.begin(), s.end(), s.begin(), lower);
    call.result.setString(s);
}

// Every letter after a blank or an underscore starts a word.
void capitalize(TraBuiltinCall& call) {
    QByteArray s = call.string(0);
    // Lowering first leaves every letter that does not start a word in lower case, so 'hELLO
    // wORLD' becomes 'Hello World'.
    std::transform(s.begin(), s.end(), s.begin(), lower);
    for (qsizetype i = 0; i < s.size(); ++i)
        if (i == 0 || s[i - 1] == ' ' || s[i - 1] == '_')
            s[i] = upper(s[i]);
    call.result.setString(s);
}

void trimmed(TraBuiltinCall& call, bool left, bool right) {
    const QByteArray& s = call.string(0);
    qsizetype start = 0;
    qsizetype end = s.size();
    while (left && start < end && isBlank(s[start]))
        ++start;
    while (right && end > start && isBlank(s[end - 1]))
        --end;
    call.result.setString(s.mid(start, end - start));
}

void trim(TraBuiltinCall& call) {
    trimmed(call, true, true);
}
void trimLeft(TraBuiltinCall& call) {
    trimmed(call, true, false);
}
void trimRight(TraBuiltinCall& call) {
    trimmed(call, false, true);
}

} // namespace

void appendStringFunctions(std::vector<TraSystemFunction>& list) {
    const TraFunctionGroup g = TraFunctionGroup::String;
    list.push_back({"Capitalize", g, "function Capitalize(const S: String): String;", capitalize});
    list.push_back({"Copy", g, "function Copy(S: String; Index, Count: Integer): String;", copy});
    list.push_back({"Delete", g, "procedure Delete(var S: String; Index, Count: Integer);", remove});
    list.push_back({"Insert", g, "procedure Insert(Source: String; var S: String; Index: Integer);", insert});
    list.push_back({"Length", g, "function Length(S: String): Integer;", length});
    list.push_back({"Pos", g, "function Pos(Substr: String; S: String): Integer;", pos});
    list.push_back({"CompareText", g, "function CompareText(const S1, S2: string): Integer;", compareText});
    list.push_back({"UpperCase", g, "function UpperCase(const S: String): String;", upperCase});
    list.push_back({"LowerCase", g, "function LowerCase(const S: String): String;", lowerCase});
    list.push_back({"Trim", g, "function Trim(const S: String): String;", trim});
    list.push_back({"TrimLeft", g, "function TrimLeft(const S: String): String;", trimLeft});
    list.push_back({"TrimRight", g, "function TrimRight(const S: String): String;", trimRight});
}
