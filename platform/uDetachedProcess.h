#pragma once

#include "uPlatform.h"

// Starts a program that outlives VELMO and is never its child to wait for: a process in a
// session of its own, reading nothing (its input is /dev/null). Refused when the program is not
// found, its working folder cannot be entered or the system refuses to run it.
TOutcome<TLaunchFailure> StartDetachedProcess(const TLaunchOrder& order);
