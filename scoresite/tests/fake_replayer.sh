#!/bin/sh
# Stands in for the headless player in the score site's tests. It is called
# as the real one is, "--pack PACK --replay FILE"; the first line of the
# replay says what to do and the lines after it are what to print.
#   print       prints them and ends with status 0
#   exit N      prints them and ends with status N
#   burn        spins on the processor forever
#   sleep       prints the id of a child it leaves behind, then sleeps
#   flood       prints without end
#   allocate    takes a 512 MiB buffer, then prints them (status 4 if refused)
# Ends with status 3 when not started in an empty folder, 2 on a bad command line.
[ "$#" -eq 4 ] && [ "$1" = --pack ] && [ "$3" = --replay ] && [ -r "$2" ] && [ -r "$4" ] || exit 2
[ -z "$(ls -A .)" ] || exit 3
mode=$(head -n 1 "$4")
case "$mode" in
  print) tail -n +2 "$4" ;;
  exit\ *) tail -n +2 "$4"; exit "${mode#exit }" ;;
  burn) while :; do :; done ;;
  sleep) sleep 600 & echo "$!"; sleep 600 ;;
  flood) exec yes ;;
  allocate) dd if=/dev/zero of=/dev/null bs=512M count=1 2>/dev/null || exit 4; tail -n +2 "$4" ;;
  *) exit 2 ;;
esac
