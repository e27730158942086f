/*
 * Spools waiting pages. put keeps a page in a memory spool while the running count of commands in
 * memory stays within the limit; otherwise it appends the page as a record to a temporary file
 * created on first use and returns the record's offset. take and drop tell the two kinds of key
 * apart by sign. Each command's source band and component are written as numbers from two tables
 * the spool keeps for its whole life, so a record read back gets the same objects again.
 */
#include "TemporaryPageSpool.h"

#include "BinaryStreamReader.h"
#include "ComponentReader.h"
#include "ComponentWriter.h"
#include "LanguageStringNumbers.h"
#include "PagewrightErrors.h"
#include "TppBand.h"
#include "TppComponent.h"
#include "TppDrawText.h"
#include "TppFileDevice.h"
#include "TppResourceManager.h"

#include <QDir>
#include <QTemporaryFile>
#include <QtEndian>
#include <unordered_map>

namespace {

// Numbers the objects commands name, 0 for none, so that a command's
// sources fit in two words of the file.
template <class T> class SourceTable {
public:
    // Gives each distinct object a number from 1 upward, in the order first seen, and the same
    // number every time after: the first band gets 1, another gets 2, and the first again gets 1.
    // Null gets 0, which objectOf maps back to null.
    quint32 idOf(T* object) {
        if (!object)
            return 0;
        const auto [at, added] = ids_.try_emplace(object, quint32(objects_.size() + 1));
        if (added) {
            objects_.emplace_back();
            objects_.back().reset(object);
        }
        return at->second;
    }
    // Ids out of range, 0 included, give null rather than throwing.
    T* objectOf(quint32 id) const {
        return id > 0 && id <= objects_.size() ? objects_[id - 1].get() : nullptr;
    }

private:
    std::unordered_map<const T*, quint32> ids_;
    std::vector<WeakReference<T>> objects_;
};

void appendWord(QByteArray& out, quint32 word) {
    const quint32 little = qToLittleEndian(word);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// Throws when fewer than four bytes remain at `at`, which also catches a short read of a length or
// count word from the file.
quint32 wordAt(const QByteArray& data, qsizetype at) {
    if (at + 4 > data.size())
        throw EWriteError(QStringLiteral("Stream read error"));
    return qFromLittleEndian<quint32>(data.constData() + at);
}

class TemporaryPageSpool final : public PageSpool {
public:
    explicit TemporaryPageSpool(int commandsInMemory) : commandsInMemoryLimit_(commandsInMemory) {}

    // Keys of pages in memory are negative, those in the file their offsets.
    qint64 put(const TppPage& page, const std::vector<int>& kept) override {
        // Commands listed in `kept` are not counted. With the default limit of 16,000, 15,950
        // commands already in memory and a page of 60 commands with 2 kept, 15,950 + 58 passes the
        // limit, so the page goes to the file.
        const int commands = page.DrawCommandCount() - int(kept.size());
        if (commandsInMemory_ + commands <= commandsInMemoryLimit_) {
            commandsInMemory_ += commands;
            const qint64 key = memory_->put(page, kept);
            // The command count is remembered per key so that take can give it back to the budget.
            inMemory_.emplace(key, commands);
            return -key;
        }
        return putInFile(page, kept);
    }

    std::unique_ptr<TppPage> take(qint64 key) override {
        if (key >= 0)
            return takeFromFile(key);
        // A page taken from the file frees no budget; a page from memory returns its commands to
        // it.
        const auto found = inMemory_.find(-key);
        if (found != inMemory_.end()) {
            commandsInMemory_ -= found->second;
            inMemory_.erase(found);
        }
        return memory_->take(-key);
    }

    // A record that is not wanted stays in the file, which goes at the end.
    void drop(qint64 key) override {
        if (key < 0)
            take(key);
    }

private:
    // A record: its length, then "TPF0" and the commands, one component
    // stream each, then per command its band's and its component's numbers.
    qint64 putInFile(const TppPage& page, const std::vector<int>& kept) {
        // `kept` must be in ascending order: only its next element is compared with each index, so
        // an index listed out of order is not skipped.
        QByteArray streams;
        WriteSignature(streams);
        QByteArray sources;
        quint32 count = 0;
        auto next = kept.begin();
        for (int i = 0; i < page.DrawCommandCount(); ++i) {
            if (next != kept.end() && *next == i) {
                ++next;
                continue;
            }
            const TppDrawCommand& command = *page.DrawCommand(i);
            WriteComponent(streams, &page, command);
            const auto* text = dynamic_cast<const TppDrawText*>(&command);
            // Only text commands record a component; every other command stores 0 there.
            appendWord(sources, bands_.idOf(command.SourceBand()));
            appendWord(sources, components_.idOf(text ? text->SourceComponent() : nullptr));
            ++count;
        }
        QByteArray record;
        appendWord(record, quint32(streams.size()));
        record += streams;
        appendWord(record, count);
        record += sources;
        QFileDevice& out = file();
        // The key is the file's size before the append, so records lie end to end and a file key
        // is never negative.
        const qint64 key = out.size();
        if (!out.seek(key) || out.write(record) != record.size())
            throw EWriteError(QStringLiteral("Stream write error"));
        return key;
    }

    std::unique_ptr<TppPage> takeFromFile(qint64 key) {
        QFileDevice& in = file();
        if (!in.seek(key))
            throw EWriteError(QStringLiteral("Stream read error"));
        // A length or count the file does not hold yields a short QByteArray, which wordAt or the
        // size check below turns into a read error.
        const quint32 length = wordAt(in.read(4), 0);
        const QByteArray streams = in.read(length);
        const quint32 count = wordAt(in.read(4), 0);
        const QByteArray sources = in.read(qint64(count) * 8);
        if (streams.size() != qsizetype(length) || sources.size() != qsizetype(count) * 8)
            throw EWriteError(QStringLiteral("Stream read error"));
        BinaryStreamReader reader(streams);
        reader.readSignature();
        std::vector<StreamObject> objects;
        for (quint32 i = 0; i < count; ++i)
            objects.push_back(reader.readObject());
        auto page = std::make_unique<TppPage>();
        OwnedComponent holder;
        // No error handler is given, so any stream error ends the read with an exception. The
        // holder serves as both owner and root, so references resolve among the commands of this
        // one page.
        ComponentReader commandReader(holder, &holder);
        const QList<OwnedComponent*> commands = commandReader.read(objects).components;
        // The i-th component lines up with the i-th pair of source words because components come
        // back in stream order; anything that is not a draw command is skipped.
        for (qsizetype i = 0; i < commands.size(); ++i) {
            auto* command = dynamic_cast<TppDrawCommand*>(commands[i]);
            if (!command)
                continue;
            command->SetSourceBand(bands_.objectOf(wordAt(sources, i * 8)));
            if (auto* text = dynamic_cast<TppDrawText*>(command))
                text->SetSourceComponent(components_.objectOf(wordAt(sources, i * 8 + 4)));
            page->AddDrawCommand(command);
        }
        return page;
    }

    QFileDevice& file() {
        if (!file_) {
            // Created on first use, so a spool that stays in memory never creates a file.
            auto file = std::make_unique<QTemporaryFile>(
                QDir(QDir::tempPath()).filePath(QStringLiteral("pgsXXXXXX")));
            if (!file->open())
                throw EPrintError(LanguageStringFmt(kMsgCannotOpenFile, {file->fileTemplate()}));
            file_ = std::move(file);
        }
        return *file_;
    }

    const int commandsInMemoryLimit_;
    std::unique_ptr<PageSpool> memory_ = memoryPageSpool();
    std::unordered_map<qint64, int> inMemory_; // commands by memory key
    int commandsInMemory_ = 0;
    std::unique_ptr<QTemporaryFile> file_;
    // Shared by every record, so a number written for one page still names the same object when
    // any later record is taken.
    SourceTable<TppBand> bands_;
    SourceTable<TppComponent> components_;
};

} // namespace

std::unique_ptr<PageSpool> temporaryPageSpool(int commandsInMemory) {
    return std::make_unique<TemporaryPageSpool>(commandsInMemory);
}
