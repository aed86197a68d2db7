// COM_Memory: what memory the machine has and what the process may take of it, for the limits
// a run or a loaded document keeps to.
#pragma once

class COM_Memory {
public:
    /// The machine's physical memory in bytes; infinity when the system does not say.
    static double physicalBytes();
    /// The smallest of the process's address-space and data-segment limits in bytes; infinity
    /// when neither is set.
    static double processLimitBytes();
    /// The memory limit of the process's control group in bytes; infinity when it has none.
    static double controlGroupLimitBytes();

    /// Bytes that one run or one document read may take: three quarters of the smallest of the
    /// physical memory, the control group's limit and the process's limits; or the budget set
    /// by setBudgetBytes.
    static double budgetBytes();
    /// A fixed budget in bytes in place of the machine's; 0 returns to the machine's.
    static void setBudgetBytes(double bytes) { mBudgetBytes = bytes; }

private:
    static double mBudgetBytes;
};
