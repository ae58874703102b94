-- For wrk: sends good and bad requests by turns, and ends after as many replies as the argument says.

local requests, sent, left = {}, 0, 0

function init(args)
  left = tonumber(args[1])
  for _, request in ipairs({
    { "GET", "/api/version" },
    { "GET", "/api/user" },
    { "GET", "/api/user", { Authorization = "Bearer a.b.c" } },
    { "GET", "/api/user", { Authorization = "Basic bm9ib2R5Ong=" } },
    { "GET", "/api/measures" },
    { "GET", "/api/measure/short" },
    { "GET", "/api/measure/short/no-id" },
    { "GET", "/api/measure/none?fault" },
    { "POST", "/api/measure/sink", nil, '{"value":1,"extData":{"a":[1.5,"b"]}}' },
    { "POST", "/api/measure/sink", nil, '{"value":1,"timestamp":"noon"}' },
    { "POST", "/api/measure/sink", nil, '{"value":[' },
    { "POST", "/api/measures", nil, '{"slug":"sink"}' },
    { "GET", "/api/no/file" },
    { "GET", "/outside" },
    { "BREW", "/api/version" },
    { "GET", "/api/not valid" },
  }) do
    requests[#requests + 1] = wrk.format(request[1], request[2], request[3], request[4])
  end
end

function request()
  sent = sent + 1
  return requests[sent % #requests + 1]
end

function response()
  left = left - 1
  if left == 0 then
    print("all answered")
    os.exit(0)
  end
end
