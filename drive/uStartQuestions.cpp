/*
 * Decides from the drive facts alone which questions start-up owes; a declined pair holds back the
 * drive question only while both drives still match it.
 */
#include "uStartQuestions.h"

TStartQuestions StartQuestionsDue(const TDriveFacts& facts)
{
    TStartQuestions due;
    due.OfferRelink = !facts.LastDrive.isEmpty() && facts.LastDrive != facts.OwnDrive;
    due.AskToUseOwnDrive =
        facts.NamedDrive != facts.OwnDrive &&
        (facts.DeclinedOwnDrive != facts.OwnDrive || facts.DeclinedNamedDrive != facts.NamedDrive);
    return due;
}
