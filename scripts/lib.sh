# shellcheck shell=bash
# What the scripts share: packages, builds and private PostgreSQL clusters. Sourcing it enters the checkout.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
unset -v scratch socket_directory # What these name is deleted, so they must not come from the environment.

die() {
  echo "${0##*/}: $*" >&2
  exit 1
}

# on_exit COMMAND: runs it once however the script ends. Further signals do not cut it short.
on_exit() {
  # shellcheck disable=SC2064
  trap "trap '' HUP INT TERM; $1" EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# install_packages GROUP...: installs what is missing of these groups of packages.txt.
install_packages() {
  local wanted plan sudo=()
  mapfile -t wanted < <(for group in "$@"; do sed -n "s/^$group  *//p" scripts/packages.txt; done)
  local satisfy=(apt-get satisfy --yes --no-install-recommends --no-remove "${wanted[@]}")
  if plan=$("${satisfy[@]}" --simulate 2>&1) && ! grep -q '^Inst ' <<<"$plan"; then return; fi

  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${satisfy[@]}"
}

# build_program: brings build/velmora_api up to date.
build_program() {
  [[ -f build/build.ninja ]] || cmake --preset release --fresh
  cmake --build --preset release --target velmora_api
}

build_fuzzers() {
  cmake --preset fuzz
  cmake --build --preset fuzz --target fuzzers
}

# PostgreSQL refuses to run as root, so root's clusters belong to the user postgres, who may not be able to enter the
# checkout or $TMPDIR.
if ((EUID == 0)); then cluster_owner=postgres; else cluster_owner=$EUID; fi

# as_cluster_owner COMMAND...: also for changing a cluster's files, where root would follow that owner's links.
as_cluster_owner() {
  local become=()
  ((EUID != 0)) || become=(setpriv --reuid "$cluster_owner" --regid "$cluster_owner" --init-groups)
  env --ignore-environment --chdir / PATH="$PATH" "${become[@]}" "$@"
}

# make_cluster_directory: prints the name of a new directory that only the cluster's owner can enter.
make_cluster_directory() {
  local directory
  directory=$(mktemp -d /tmp/velmora.XXXXXX)
  chown "$cluster_owner" "$directory"
  echo "$directory"
}

# cluster_tool CLUSTER PROGRAM ARGUMENT...: runs a program of the PostgreSQL release that made the cluster, or else of
# the newest, as the cluster's owner.
cluster_tool() {
  local release
  release=$(cat "$1/data/PG_VERSION" 2>/dev/null) ||
    release=$(find /usr/lib/postgresql -path '*/bin/initdb' -printf '%P\n' | cut -d/ -f1 | sort -n | tail -n 1)
  as_cluster_owner "/usr/lib/postgresql/$release/bin/$2" "${@:3}"
}

# create_cluster CLUSTER [INITDB_OPTION...]: makes a cluster with the empty database velmora, whole or not at all.
create_cluster() {
  [[ -d $1 ]] || install -d -m 700 -o "$cluster_owner" "$1"
  as_cluster_owner rm -rf "$1/unfinished"
  cluster_tool "$1" initdb --pgdata "$1/unfinished" --username velmora --auth-local trust --auth-host reject \
    --encoding UTF8 --locale C.UTF-8 "${@:2}" >/dev/null
  cluster_tool "$1" postgres --single -D "$1/unfinished" -c log_checkpoints=off postgres \
    <<<'CREATE DATABASE velmora' >/dev/null
  as_cluster_owner mv "$1/unfinished" "$1/data"
}

# start_cluster CLUSTER [POSTGRES_OPTION...]: starts it, and sets $database to its connection string. The only way in
# is a socket in a private directory, whose short path suits a socket wherever the cluster lies.
start_cluster() {
  socket_directory=$(make_cluster_directory)
  database="host=$socket_directory port=5432 user=velmora dbname=velmora"
  cluster_tool "$1" pg_ctl start --silent --timeout 600 --pgdata "$1/data" --log "$1/log" \
    --options "-c listen_addresses= -k $socket_directory ${*:2}" </dev/null || {
    tail "$1/log" >&2
    die "PostgreSQL did not start"
  }
}

# cluster_is_up CLUSTER: after a crash the recorded number may have gone to another process, which does not count.
cluster_is_up() {
  local pid
  pid=$(head -n 1 "$1/data/postmaster.pid" 2>/dev/null) && grep -qszxF "$1/data" "/proc/$pid/cmdline"
}

# stop_cluster CLUSTER: also clears up after one that crashed.
stop_cluster() {
  if cluster_is_up "$1" && ! cluster_tool "$1" pg_ctl stop --silent --mode fast --pgdata "$1/data"; then
    # pg_ctl also fails when a cluster that was already going down is gone before it looks.
    ! cluster_is_up "$1" || die "PostgreSQL did not stop"
  fi
  as_cluster_owner rm -f "$1/data/postmaster.pid"
  rm -rf "${socket_directory-}"
}

# start_throwaway_cluster: starts a cluster, $scratch, that is quick rather than durable.
start_throwaway_cluster() {
  scratch=$(make_cluster_directory)
  create_cluster "$scratch" --no-sync
  start_cluster "$scratch" -c fsync=off
}

remove_throwaway_cluster() {
  [[ -v scratch ]] || return 0
  stop_cluster "$scratch"
  rm -rf "$scratch"
}

# sql PSQL_ARGUMENT...: runs psql on $database, printing bare values and stopping at the first error.
sql() {
  psql --no-psqlrc --quiet --no-align --tuples-only --set ON_ERROR_STOP=1 --dbname "$database" "$@"
}

# add_administrator EMAIL PASSWORD CONFIG: stores one in $database. No route can.
add_administrator() {
  local line hash salt
  line=$(DBCONNSTRING=$database build/velmora_api hashpwd "$2" --config "$3") || die "$line"
  IFS='"' read -r _ hash _ salt _ < <(tail -n 1 <<<"$line")
  sql --file - <<<"INSERT INTO users (display_name, email, hashed_pwd, salt, is_admin)
                   VALUES ('Administrator', '$1', '$hash', '$salt', true)"
}
