#!/bin/sh
# Stands in for Wine and vek-sim.exe in the test of the comparison of the two
# builds: runs the Linux vek-sim given first and alters one message.
sim="$1"
shift
"$sim" "$@" | sed 's/Wagon Claimed/Wagon [Claimed; twice]/'
