// Pictures made from pictures, run in waves. A line that loads a picture an
// earlier line of the batch file makes (ckp375.par: filename=a0351.gif after
// savename=A0351) cannot run beside that line. So each picture gets a wave:
// 0 when it loads no picture another line makes, else one more than the
// highest wave of the lines that make what it loads. GNU parallel runs one
// wave after the other; before a wave starts, each of its jobs gets copies
// of the pictures it needs, which the earlier waves moved into the
// collection, or fails at once when one of them was not made.
#pragma once

#include <vector>

#include "render/batch_plan.h"
#include "render/job_store.h"

namespace render {

// The wave and the needed pictures of each picture of the plan, from the
// files it names (job_inputs put its entry's body in). The line that makes
// a name is the last earlier line that saves it, as one folder in DOS would
// have it; a later line's picture does not exist yet when the line runs, so
// it is no input (job_inputs fails the line when the folder lacks the
// file). A line's inputs come from earlier lines only: no cycle can form.
// `rem` lines make nothing and stay in wave 0.
void numberWaves(BatchPlan& plan);

// How many waves the table's pictures fill (1 for a table without any).
int waveCount(const std::vector<JobRecord>& table);

// Gets the jobs of `wave` that still have to run ready: each gets a copy of
// every picture it needs (from the collection, named as its line names it;
// lower-cased for Fractint's Unix port), or, when the line that makes one
// did not make it, fails at once with "needs NAME, which its line did not
// make", without starting a renderer (and so when the picture may not be
// copied into a job: a link that leads out of the folder, say).
void readyWave(const JobStore& store, const std::vector<JobRecord>& table, int wave, bool unixPort);

}  // namespace render
