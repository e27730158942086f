/*
 * Implements the script list classes declared in TraStringList.h: a list of objects, a list of
 * lines with an object beside each, a string list that can keep its lines sorted, and a list bound
 * to a report object's lines. Adding, replacing, removing and clearing adjust the held bytes
 * through holdBytes, so the budget follows what each list stores. strings_ and objects_ always
 * change together, so an index names the same line and object in both. TStringList sends add to
 * the sorted place and refuses positional changes while sorted, and the bound list refreshes its
 * lines through pull and writes them back through push.
 */
#include "TraStringList.h"

#include "TppCommunicator.h"
#include "TraDescribe.h"
#include "TraRunError.h"

#include <QFile>
#include <algorithm>
#include <numeric>

const ClassInfo& TraList::staticClassInfo() {
    // The factory lets a script create the class by name; TStrings registers none.
    static const ClassInfo info(QStringLiteral("TList"), &Persistent::staticClassInfo(),
                                [](OwnedComponent*) { return new TraList; });
    return info;
}

// Abstract, as its namesake: scripts create the string list.
const ClassInfo& TraStrings::staticClassInfo() {
    static const ClassInfo info(QStringLiteral("TStrings"), &Persistent::staticClassInfo());
    return info;
}

const ClassInfo& TraStringList::staticClassInfo() {
    static const ClassInfo info(QStringLiteral("TStringList"), &TraStrings::staticClassInfo(),
                                [](OwnedComponent*) { return new TraStringList; });
    return info;
}

namespace {

// What a line costs, about: its characters, its string and its two list slots.
qint64 lineBytes(const QString& line) {
    // Each 16-bit QChar costs 2 bytes, plus a fixed 48. The line 'abc' costs 3 * 2 + 48 = 54
    // bytes.
    return qint64(line.size()) * qint64(sizeof(QChar)) + 48;
}

// What an item of a list of objects costs: one pointer.
constexpr qint64 kItemBytes = 8;

} // namespace

void TraList::insert(int index, Persistent* item) {
    // The hold comes before the insert, so a hold the budget refuses leaves the list unchanged.
    holdBytes(bytesHeld() + kItemBytes);
    items_.insert(index, item);
}

void TraList::removeAt(int index) {
    items_.removeAt(index);
    holdBytes(bytesHeld() - kItemBytes);
}

void TraList::clear() {
    items_.clear();
    holdBytes(0);
}

void TraStrings::insertLine(int index, const QString& text, Persistent* object) {
    holdBytes(bytesHeld() + lineBytes(text));
    strings_.insert(index, text);
    objects_.insert(index, object);
}

void TraStrings::recountLines() {
    qint64 total = 0;
    // Sums the cost of the current lines and passes the total to countBytes, for lines that
    // arrived without going through insertLine.
    for (const QString& line : strings_)
        total += lineBytes(line);
    countBytes(total);
}

int TraStrings::add(const QString& text, Persistent* object) {
    insertLine(count(), text, object);
    return count() - 1;
}

void TraStrings::insert(int index, const QString& text, Persistent* object) {
    // The bound of count() + 1 admits count() itself, which is the slot after the last line.
    TraDescribe::checkIndex("Insert", index, count() + 1);
    insertLine(index, text, object);
}

void TraStrings::put(int index, const QString& text) {
    TraDescribe::checkIndex("Strings", index, count());
    // Only the difference is held. Replacing 'ab' (52) with 'abcd' (56) holds 4 bytes more.
    holdBytes(bytesHeld() - lineBytes(strings_[index]) + lineBytes(text));
    strings_[index] = text;
}

void TraStrings::setObjectAt(int index, Persistent* object) {
    TraDescribe::checkIndex("Objects", index, count());
    objects_[index] = object;
}

void TraStrings::setValue(const QString& name, const QString& value) {
    const int index = indexOfName(name);
    // An empty value deletes the named line, or does nothing if there is none. Otherwise the line
    // becomes name=value, so setValue('k', 'v') writes 'k=v' in place, or at the end.
    if (value.isEmpty()) {
        if (index >= 0)
            remove(index);
        return;
    }
    const QString line = name + u'=' + value;
    if (index >= 0)
        put(index, line);
    else
        add(line);
}

void TraStrings::remove(int index) {
    TraDescribe::checkIndex("Delete", index, count());
    const qint64 freed = lineBytes(strings_[index]);
    strings_.removeAt(index);
    objects_.removeAt(index);
    holdBytes(bytesHeld() - freed);
}

void TraStrings::clear() {
    strings_.clear();
    objects_.clear();
    holdBytes(0);
}

void TraStrings::exchange(int a, int b) {
    TraDescribe::checkIndex("Exchange", a, count());
    TraDescribe::checkIndex("Exchange", b, count());
    // Both lists are swapped alike, so each object stays beside its line.
    strings_.swapItemsAt(a, b);
    objects_.swapItemsAt(a, b);
}

void TraStrings::move(int from, int to) {
    TraDescribe::checkIndex("Move", from, count());
    TraDescribe::checkIndex("Move", to, count());
    strings_.move(from, to);
    objects_.move(from, to);
}

int TraStrings::indexOf(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (strings_[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TraStrings::indexOfObject(const Persistent* object) const {
    return int(objects_.indexOf(object));
}

int TraStrings::indexOfName(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (nameAt(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TraStrings::nameAt(int index) const {
    const QString& line = strings_[index];
    const qsizetype equals = line.indexOf(u'=');
    // The name is the text before the first '='. A line without an '=' has a null name.
    return equals < 0 ? QString() : line.left(equals);
}

QString TraStrings::value(const QString& name) const {
    const int index = indexOfName(name);
    // The value is everything after the first '='. For 'k=v=w' the name is 'k' and the value is
    // 'v=w'.
    return index < 0 ? QString() : strings_[index].mid(nameAt(index).size() + 1);
}

QString TraStrings::text() const {
    QString text;
    // Every line ends with CR LF, the last one included. An empty list gives an empty text.
    for (const QString& line : strings_)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TraStrings::setText(const QString& text) {
    // Clearing first holds the new lines from zero. The virtual add places each line as this list
    // would, so a sorted list sorts them.
    clear();
    for (const QString& line : TraDescribe::splitLines(text))
        add(line);
}

bool TraStrings::loadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Refused before it is read when its lines, in place of these, could never fit.
    const qint64 held = bytesHeld();
    holdBytes(file.size() * qint64(sizeof(QChar)));
    holdBytes(held);
    setText(QString::fromLatin1(file.readAll()));
    return true;
}

bool TraStrings::saveToFile(const QString& fileName) const {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text().toLatin1()) >= 0;
}

// ---- string list -----------------------------------------------------------

void TraStringList::setSorted(bool sorted) {
    // Sorting happens only when the flag turns on. Turning it off keeps the present order.
    if (sorted && !sorted_)
        sort();
    sorted_ = sorted;
}

void TraStringList::sort() {
    std::vector<int> order(static_cast<size_t>(count()));
    std::iota(order.begin(), order.end(), 0);
    // Sorting a permutation of indices, rather than the lines themselves, lets both lists be
    // rebuilt in the same order. The stable sort keeps lines that differ only in case in their
    // present order.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return strings_[a].compare(strings_[b], Qt::CaseInsensitive) < 0;
    });
    QStringList strings;
    QList<Persistent*> objects;
    for (const int i : order) {
        strings.append(strings_[i]);
        objects.append(objects_[i]);
    }
    strings_ = std::move(strings);
    objects_ = std::move(objects);
}

bool TraStringList::find(const QString& text, int& index) const {
    if (!sorted_) {
        index = indexOf(text);
        return index >= 0;
    }
    // This is a lower-bound search. For the lines ['a', 'c'] and the text 'b', middle 1 ('c') sets
    // high to 1, then middle 0 ('a') sets low to 1. The index is 1 and the result is false.
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (strings_[middle].compare(text, Qt::CaseInsensitive) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    index = low;
    return low < count() && strings_[low].compare(text, Qt::CaseInsensitive) == 0;
}

int TraStringList::add(const QString& text, Persistent* object) {
    if (!sorted_)
        return TraStrings::add(text, object);
    int index = 0;
    // The found flag is ignored: the index is the first line not below the text, so a duplicate
    // goes before the equal lines already there.
    find(text, index);
    insertLine(index, text, object);
    return index;
}

void TraStringList::insert(int index, const QString& text, Persistent* object) {
    if (sorted_)
        throw TraRunError(QStringLiteral("Operation not allowed on sorted string list"));
    TraStrings::insert(index, text, object);
}

void TraStringList::put(int index, const QString& text) {
    if (sorted_)
        throw TraRunError(QStringLiteral("Operation not allowed on sorted string list"));
    TraStrings::put(index, text);
}

// ---- lines of a report object ------------------------------------------------

TraBoundStrings::TraBoundStrings(TppCommunicator& owner, Read read, Write write)
    : read_(std::move(read)), write_(std::move(write)) {
    // The owner is held weakly, so this list can outlive its report object; owner() then raises a
    // script error.
    owner_.reset(&owner);
}

TppCommunicator& TraBoundStrings::owner() const {
    TppCommunicator* owner = owner_.get();
    if (!owner)
        throw TraRunError(QStringLiteral("Cannot use the lines: their report object is gone"));
    return *owner;
}

void TraBoundStrings::pull() {
    strings_ = read_(owner());
    // An object beside a line stays while the lines keep their number.
    if (objects_.size() != strings_.size())
        objects_ = QList<Persistent*>(strings_.size(), nullptr);
    // This snapshot of what was read lets push tell whether the script changed anything.
    pulled_ = strings_;
    recountLines();
}

void TraBoundStrings::push() {
    // Nothing is written without a write function, or when the lines still equal the snapshot.
    // After a write, the snapshot matches the object again.
    if (!write_ || strings_ == pulled_)
        return;
    write_(owner(), strings_);
    pulled_ = strings_;
}
