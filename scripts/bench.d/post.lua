-- For wrk: records one measurement.

wrk.method = "POST"
wrk.body = '{"value":72,"extData":{"mood":"good","steps":1234}}'
