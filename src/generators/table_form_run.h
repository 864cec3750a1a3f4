// Runs the table form expert for both of its experts: the wizard, then the new module handed
// to the host.
#pragma once

namespace oriel {

// Raises on failures after the services check; the caller reports them.
void RunTableFormExpert();

} // namespace oriel
