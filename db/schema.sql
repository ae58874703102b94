-- The tables of velmora_api, for a UTF8 database on PostgreSQL 13 or later:
--   psql --single-transaction --set ON_ERROR_STOP=1 --file db/schema.sql DATABASE

CREATE TABLE users (
  id           uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  display_name text NOT NULL,
  email        text NOT NULL UNIQUE,
  hashed_pwd   text NOT NULL,
  salt         text NOT NULL,
  is_admin     boolean NOT NULL
);

CREATE TABLE api_tokens (
  id           uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id      uuid NOT NULL REFERENCES users ON DELETE CASCADE,
  name         text NOT NULL,
  expires      timestamptz,
  hashed_token text NOT NULL
);
CREATE INDEX ON api_tokens (user_id);
CREATE INDEX ON api_tokens (hashed_token);

CREATE TABLE measures (
  id            uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id       uuid NOT NULL REFERENCES users ON DELETE CASCADE,
  slug          text NOT NULL,
  name          text NOT NULL,
  description   text NOT NULL,
  domain_source text,
  domain_units  text NOT NULL,
  range_source  text,
  range_units   text NOT NULL,
  analysis      text[] NOT NULL,
  UNIQUE (user_id, slug) -- Its index also serves the search by user alone.
);

CREATE TABLE measurements (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  measure_id uuid NOT NULL REFERENCES measures ON DELETE CASCADE,
  value      bigint NOT NULL,
  timestamp  timestamptz NOT NULL,
  ext_data   json NOT NULL -- Not jsonb, which would reorder members and rewrite numbers.
);
CREATE INDEX ON measurements (measure_id);
