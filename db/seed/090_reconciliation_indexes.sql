-- The counting queries of the reconciliation replies select the messages of
-- one work date, type, status and bank (and netting round); these indexes
-- answer them, and read every column they need, without touching the rows.
create index if not exists rcvinfo_check on rcvinfo (workdate, ibpstype, returnstatus, sender, zhacha);
create index if not exists sndinfo_check on sndinfo (workdate, ibpstype, returnstatus, receiver, zhacha);

-- A 603 settles the day's netted payments that are not settled or rejected
-- yet; this index holds only those rows, so its cost follows them and not the
-- day's traffic. Made after rcvinfo_check, which the planner would otherwise
-- take for the same statement.
create index if not exists rcvinfo_unsettled_netting on rcvinfo (workdate, ibpstype, returnstatus)
    where returnstatus not in ('PR04', 'PR09');
