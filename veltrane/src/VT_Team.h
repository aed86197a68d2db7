// VT_Team: the engine's threads, kept from one loop over vertices to the next and from step to
// step. The thread that runs a loop hands each member its chunks and takes the first ones
// itself; a member waits for the next loop spinning briefly, then yielding its core, then asleep,
// so that the hand-over costs little within a step and nothing while the run does other work.
#pragma once

class VT_Team {
public:
    /// The most threads of the team, the caller included.
    static constexpr unsigned MAX_MEMBERS = 64;

    /// job(context, c) for c = 0 ... chunks - 1, chunk c on member c % members (members =
    /// chunks, or fewer when the system gives fewer threads), the calling thread being member
    /// 0; returns when every chunk is done. A loop started while another runs (from a chunk, or
    /// from another thread) runs its chunks on its own thread.
    static void run(unsigned chunks, void (*job)(void* context, unsigned chunk), void* context);
    /// lead(leadContext, c), then job(context, c), for c = 0 ... chunks - 1: job's chunk c runs
    /// on the member that ran lead's chunk c, right after it, and waits with waitForLead for
    /// the other chunks of lead that it needs. Where the team can not give each chunk a member
    /// of its own, lead runs whole before job.
    static void runLed(unsigned chunks, void (*lead)(void* context, unsigned chunk),
                       void* leadContext, void (*job)(void* context, unsigned chunk),
                       void* context);
    /// In a chunk of runLed's job: returns once lead's chunk has run.
    static void waitForLead(unsigned chunk);
    /// In a chunk of runLed's job: returns once every chunk of lead has run.
    static void waitForLead();
    /// The member index of the calling thread in the loop it runs (0 outside any).
    static unsigned memberIndex();
    /// Seconds the calling thread spent running loops (its chunks and the wait for the
    /// members', a loop of one chunk included) since it started: the rest of a run's time on
    /// its thread is the part no thread shares.
    static double loopSeconds();
};
