#pragma once

#include <QString>

#include <memory>

class TppCommunicator;
class TppComponent;
class TppDrawCommand;
class TppLookAheadList;

// The look-ahead of a calculated text (TppDBCalc, TppVariable): with LookAhead on, a two-pass
// report prints each scope's final value wherever the scope shows it, even on a page made before
// the scope ended. The owner says what its scope and serial are; this keeps when each step
// happens, so both calculations follow the same steps.
class LookAheadValues {
public:
    LookAheadValues();
    ~LookAheadValues();
    LookAheadValues(const LookAheadValues&) = delete;
    LookAheadValues& operator=(const LookAheadValues&) = delete;

    bool Enabled() const { return enabled_; }
    // Turning it on makes the owner's report count its pages first, except while a template is read
    // (the report's own setting is read too).
    void SetEnabled(TppComponent& owner, bool value);
    // A run starts: the texts of an earlier run go; answers whether this run keeps them (on, and the
    // report runs in two passes), after making the owner hear the report's end.
    bool Start(TppComponent& owner);
    // The owner's engine ends the report: what pages still await keeps the text it has.
    void Hear(const TppComponent& owner, TppCommunicator* sender, int kind);
    // Whether a value computed now is stored: only in the first pass of a run that keeps them.
    bool Storing(const TppComponent& owner) const;
    void Store(const QString& key, int serial, const QString& text);
    // The text stored for a key; "0" before any.
    QString TextFor(const QString& key) const;
    // Gives a text command of the owner the text of its key and, in the first pass, the later ones.
    void Draw(const TppComponent& owner, TppDrawCommand& command, const QString& key) const;
    // Whether this run keeps texts at all.
    bool Kept() const { return list_ != nullptr; }

private:
    bool enabled_ = false;
    std::unique_ptr<TppLookAheadList> list_;
};
