#pragma once

#include "uPlatform.h"

// Starts a program that outlives VELMO and is never its child to wait for: a process in a
// session of its own, reading nothing (its input is /dev/null). Returns the reason when the
// program cannot be started: not found, its working folder cannot be entered, the system
// refuses to run it.
QString StartDetachedProcess(const TLaunchOrder& order);
