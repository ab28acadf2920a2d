#pragma once

#include <string>
#include <vector>

namespace chitayka::bench {

// One run of a program in a fresh process, watched from the outside.
struct ChildRun {
    bool started = false;
    bool exitedCleanly = false;     // exit status 0, within the time allowed
    std::string errorOutput;        // everything it wrote on standard error
    double secondsToLine = -1;      // from the start until the watched line was read; -1: never
    std::string watchedLine;        // that line, without its line break
    long peakResidentKiB = 0;       // the most memory it held at once
};

// Starts `program` with `arguments` (no shell in between), reads its standard error
// until it exits, and gives up after `timeoutSeconds` by killing it. The clock runs
// from just before the start; `watchPrefix` names the line whose arrival is timed.
ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& watchPrefix, double timeoutSeconds);

// One run of a program left alone for a while and sampled from the outside.
struct SampledRun {
    bool started = false;
    bool sampled = false;        // it was still running at both ends of the sample
    bool exitedCleanly = false;  // it ended with status 0 when asked to (SIGTERM)
    std::string errorOutput;
    double cpuSeconds = 0;       // of all its threads, over the sample
    double sampleSeconds = 0;    // the sample's length on the clock
    long peakResidentKiB = 0;    // the most memory it held at once, until it was asked to stop
};

// Starts `program`, lets it run for `settleSeconds`, counts the processor time it takes
// over the next `sampleSeconds`, then asks it to quit (SIGTERM) and waits for it.
SampledRun runAndSample(const std::string& program, const std::vector<std::string>& arguments, double settleSeconds,
                        double sampleSeconds);

}  // namespace chitayka::bench
