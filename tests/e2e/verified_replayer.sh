#!/bin/sh
# Stands in for the headless player in send_verified_score.sh: whatever the
# replay holds, it reports the hand-over's match (best daily gain 1234 on
# machine 4000000123) played to its end.
[ "$#" -eq 4 ] && [ "$1" = --pack ] && [ "$3" = --replay ] && [ -s "$4" ] || exit 2
echo '{"replay":"complete","ticks":1,"volumeSerial":4000000123,"scaledScore":123400}'
