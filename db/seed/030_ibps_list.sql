-- Second-generation message types with templates. 大小额类型 1 marks an HVPS
-- type (it takes the 大额工作日); 小额循环字段 names the element a BEPS batch
-- message repeats once per pending entry.
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('121', 'beps.121.001.01', '客户发起普通贷记业务报文', 2, '900', 1, 'CstmrCdtTrfInf'),
  ('713', 'hvps.713.001.01', '大额业务对账明细应答报文', 1, '',    1, '');
