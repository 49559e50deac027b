#pragma once

#include <QString>

// What start-up knows about the drives: where VELMO ran last time and runs now, what
// removedrive names, and which drive question the user last declined.
struct TDriveFacts {
    QString LastDrive; // empty on a first run
    QString OwnDrive;
    QString NamedDrive;
    QString DeclinedOwnDrive;
    QString DeclinedNamedDrive;
};

// The questions start-up owes the user about the drives.
struct TStartQuestions {
    // removedrive names another drive than VELMO's, and the user has not declined that pair.
    bool AskToUseOwnDrive = false;
    // VELMO runs from another drive than last time: offer to repair the missing paths.
    bool OfferRelink = false;

    bool Any() const { return AskToUseOwnDrive || OfferRelink; }
    bool operator==(const TStartQuestions&) const = default;
};

TStartQuestions StartQuestionsDue(const TDriveFacts& facts);
