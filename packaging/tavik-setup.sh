#!/bin/sh
# Runs the template installer on the kit (tavikv8.efd) in the current
# directory. The installer itself looks for its kit beside its own
# executable, which lies in a private directory; "usecwd" points it here.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/tavik-setup/setup" usecwd "$@"
