-- wrk script: each thread sends its own share of the fresh submissions in
-- QUERIES once each; a thread that runs out repeats its last one, which the
-- site refuses as already sent (counted by wrk as non-2xx responses).
-- Arguments after "--": QUERIES THREADS

local threadCount = 0

function setup(thread)
  thread:set("id", threadCount)
  threadCount = threadCount + 1
end

function init(args)
  local threads = tonumber(args[2])
  queries = {}
  local i = 0
  for line in io.lines(args[1]) do
    if i % threads == id then
      queries[#queries + 1] = line
    end
    i = i + 1
  end
  nextQuery = 1
end

function request()
  local query = queries[nextQuery]
  if nextQuery < #queries then
    nextQuery = nextQuery + 1
  end
  return wrk.format("GET", "/sendscore.php?" .. query)
end
